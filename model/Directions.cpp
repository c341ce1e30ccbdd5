/*
 * Copies lines between bodies, singly or as a list, and carries lists through tagged documents.
 * WriteList and ReadList mirror each other, so a field added, dropped or moved in one needs the
 * same change in the other.
 */
#include "model/Directions.h"

#include "foundation/TaggedValues.h"

namespace kestrane {

void TDirection::Assign(const TDirection& other) {
    From = other.From;
    To = other.To;
    Color = other.Color;
    Visible = other.Visible;
}

void TDirectionList::AssignList(const TDirectionList& other) {
    // The copies are made before the old lines go, so a list assigned to
    // itself keeps its lines (made visible) instead of ending up empty.
    std::vector<std::unique_ptr<TDirection>> copies;
    copies.reserve(other.items_.size());
    for (const auto& line : other.items_)
        copies.push_back(std::make_unique<TDirection>(line->From, line->To, line->Color));
    Clear();
    items_ = std::move(copies);
}

void TDirectionList::WriteList(TTaggedWriter& writer) const {
    // The count goes first because ReadList has no other sign of where the lines end.
    writer.WriteInteger(static_cast<std::int32_t>(items_.size()));
    for (const auto& line : items_) {
        writer.WriteInteger(line->From);
        writer.WriteInteger(line->To);
        writer.WriteInteger(line->Color);
        writer.WriteBoolean(line->Visible);
    }
}

void TDirectionList::ReadList(TTaggedReader& reader) {
    Clear();
    const std::int32_t count = reader.ReadInteger();
    // A count of zero or less leaves the list empty.
    for (std::int32_t n = 0; n < count; ++n) {
        // Placeholder values; the four reads below replace them before the line joins the list.
        auto line = std::make_unique<TDirection>(SunBodyNumber, 0, 0);
        line->From = reader.ReadInteger();
        line->To = reader.ReadInteger();
        line->Color = reader.ReadInteger();
        line->Visible = reader.ReadBoolean();
        Add(std::move(line));
    }
}

}  // namespace kestrane
