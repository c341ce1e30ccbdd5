/*
 * Decides what the catalogue's plug does when a document opens, the button moves or a table read
 * ends. Press and ReadEnded share the button's state and a count of running reads. Each Load or
 * LoadAgain must therefore be matched by one ReadEnded.
 */
#include "app/CataloguePlugState.h"

namespace kestrane {

std::optional<TDocumentTable> TCataloguePlugState::DocumentTable(const TWindowBlock& window, TDocumentVersion version) {
    // A document that names no table leaves the user's catalogue alone.
    if (!SwitchesCatalogue(window, version)) return std::nullopt;
    switch (version) {
        case TDocumentVersion::V10: return TDocumentTable{window.Database, window.Table, ""};
        case TDocumentVersion::V15:
        case TDocumentVersion::V16: return TDocumentTable{window.Database, window.Table, "MPC"};
        case TDocumentVersion::Unknown:
        case TDocumentVersion::V17: break;
    }
    return std::nullopt;
}

TTableAfterOpening TCataloguePlugState::AfterOpening(const TDocumentTable& table, bool opened) {
    if (opened) return {table.Database, table.Table};
    return {table.FallbackDatabase, ""};
}

TCataloguePlugState::TPress TCataloguePlugState::Press(bool down, bool tableOpen) {
    down_ = down;
    if (!down) return TPress::ShowNone;
    if (!tableOpen) return TPress::WaitForTable;
    // The count before the increment decides: 0 gives Load, 1 gives LoadAgain and leaves two reads
    // running.
    return pendingReads_++ == 0 ? TPress::Load : TPress::LoadAgain;
}

TCataloguePlugState::TReadEnd TCataloguePlugState::ReadEnded(bool succeeded) {
    if (pendingReads_ > 0) --pendingReads_;
    // Of two running reads, the first to end leaves 1 and is passed over even if it succeeded.
    if (pendingReads_ > 0) return TReadEnd::Superseded;
    if (!down_) return TReadEnd::Discard;
    if (succeeded) return TReadEnd::Show;
    down_ = false;
    return TReadEnd::Fail;
}

}  // namespace kestrane
