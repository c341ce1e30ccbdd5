/*
 * Serves a table view from one ordered set of pages, holding a single window of rows, kept_, that
 * starts at position keptFirst_. data goes through RowForView to Row, which answers from the
 * window, reads a new one, or notes in waiting_ that the row is not reachable yet. When marksGrown
 * arrives, the window is dropped and the view is told to ask again. pages_ points at an entry of
 * orders_ and must not be used after that entry is gone.
 */
#include "catalogue/qt/CatalogueGridModel.h"

#include <algorithm>

#include "catalogue/CatalogueSelection.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/NumberText.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"
#include "model/ElementsAge.h"

namespace kestrane {

TCatalogueGridModel::TCatalogueGridModel(QObject* parent)
    : QAbstractTableModel(parent), ageDate_(DateRecToJD(CurrentUT())) {
    // Queued, because the signal comes from another thread while kept_ and waiting_ have no lock.
    connect(this, &TCatalogueGridModel::marksGrown, this, &TCatalogueGridModel::RefreshWaitingRows,
            Qt::QueuedConnection);
}

TCatalogueGridModel::~TCatalogueGridModel() {
    // The marks' threads end before the model they report to.
    orders_.clear();
}

TCataloguePages& TCatalogueGridModel::Order(const std::string& indexName) {
    // Looking up a new name inserts an empty entry, which is filled below. Map entries do not move
    // when others are added, so pages_ and returned references stay valid.
    std::unique_ptr<TCataloguePages>& pages = orders_[indexName];
    if (!pages) {
        std::vector<std::string> fields;
        for (const TSelectionColumn& c : SelectionColumns) fields.emplace_back(c.Field);
        try {
            pages = std::make_unique<TCataloguePages>(database_, tableName_, indexName, std::move(fields),
                                                      [this] { emit marksGrown(); });
        } catch (...) {
            // Takes the empty entry out again, so that orders_ holds opened orders only.
            orders_.erase(indexName);
            throw;
        }
    }
    return *pages;
}

void TCatalogueGridModel::Show(const std::string& database, const std::string& tableName,
                               const std::string& indexName) {
    beginResetModel();
    // Another order of the same table keeps the orders opened so far; only a change of table drops
    // them.
    if (database != database_ || tableName != tableName_) {
        pages_ = nullptr;
        orders_.clear();
        database_ = database;
        tableName_ = tableName;
    }
    kept_.clear();
    keptFirst_ = 0;
    waiting_ = false;
    readFailed_ = false;
    currentRow_ = -1;
    try {
        pages_ = &Order(indexName);
    } catch (...) {
        pages_ = nullptr;
        // The reset must be closed on the error path too, because views expect begin and end in
        // pairs. The model then has no rows.
        endResetModel();
        throw;
    }
    endResetModel();
}

void TCatalogueGridModel::Prepare(const std::string& indexName) {
    if (!database_.empty() || !tableName_.empty()) Order(indexName);
}

void TCatalogueGridModel::Clear() {
    beginResetModel();
    pages_ = nullptr;
    orders_.clear();
    database_.clear();
    tableName_.clear();
    kept_.clear();
    waiting_ = false;
    readFailed_ = false;
    currentRow_ = -1;
    endResetModel();
}

// The pointer goes into kept_ and holds only until the window is next read or cleared. Errors of
// the read pass to the caller.
const TPageRow* TCatalogueGridModel::Row(int row) const {
    if (!pages_ || row < 0) return nullptr;
    const std::int64_t at = row - keptFirst_;
    if (at >= 0 && at < static_cast<std::int64_t>(kept_.size())) return &kept_[static_cast<std::size_t>(at)];
    if (row >= pages_->Reachable()) {
        waiting_ = true;
        return nullptr;
    }
    // A page around the row: a quarter before it, for scrolling back.
    keptFirst_ = std::max<std::int64_t>(0, row - PageRows / 4);
    kept_ = pages_->Read(keptFirst_, PageRows);
    const std::int64_t now = row - keptFirst_;
    // The read may return fewer rows than asked for, so the row can still lie outside the new
    // window.
    return now < static_cast<std::int64_t>(kept_.size()) ? &kept_[static_cast<std::size_t>(now)] : nullptr;
}

const TPageRow* TCatalogueGridModel::RowForView(int row) const {
    if (readFailed_) return nullptr;
    const TPageRow* r = nullptr;
    if (!GuardedReportingLater([&] { r = Row(row); })) {
        // The flag stops further reads, so repeated painting does not report the same failure
        // again. The window is cleared because Row moves keptFirst_ before it reads, and the old
        // rows would now stand at wrong positions.
        readFailed_ = true;
        kept_.clear();
        return nullptr;
    }
    return r;
}

void TCatalogueGridModel::RefreshWaitingRows() {
    if (!waiting_ || !pages_ || readFailed_) return;
    waiting_ = false;
    // The kept page may have ended at the last reachable row.
    kept_.clear();
    // Which rows were waiting is not recorded, so the whole grid is announced as changed.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

std::optional<TBookmark> TCatalogueGridModel::Bookmark(int row) const {
    // Uses Row and not RowForView: a failed read is thrown to the caller and does not set
    // readFailed_.
    const TPageRow* r = Row(row);
    if (!r) return std::nullopt;
    return r->Id;
}

int TCatalogueGridModel::NearestRow(std::span<const TKeyValue> key) {
    if (!pages_) return 0;
    kept_.clear();
    // A position past the end becomes the last row: with 10 records, position 10 gives row 9. An
    // empty table gives 0.
    return static_cast<int>(std::min(pages_->NearestPosition(key), std::max<std::int64_t>(0, pages_->Count() - 1)));
}

void TCatalogueGridModel::WaitForAllRows() {
    if (pages_) pages_->WaitForMarks();
}

int TCatalogueGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !pages_) return 0;
    return static_cast<int>(pages_->Count());
}

int TCatalogueGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(SelectionColumns.size());
}

QVariant TCatalogueGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const TPageRow* r = RowForView(index.row());
    if (!r) return {};
    const std::string& text = r->Texts[static_cast<std::size_t>(index.column())];
    if (index.column() == EpochColumn) {
        // The stored text is parsed with a point as the decimal sign; a text that is no number
        // shows as an empty cell.
        const std::optional<Extended> epoch = ParseReal(text, '.');
        return epoch ? ToQString(ElementsEpochText(*epoch, ageDate_)) : QString();
    }
    return ToQString(text);
}

void TCatalogueGridModel::SetAgeDate(Extended jd) {
    if (jd == ageDate_) return;
    ageDate_ = jd;
    // The age is worked out in data, so the kept rows stay valid and only the epoch column is
    // repainted.
    if (rowCount() > 0) emit dataChanged(index(0, EpochColumn), index(rowCount() - 1, EpochColumn), {Qt::DisplayRole});
}

QVariant TCatalogueGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= static_cast<int>(SelectionColumns.size())) return {};
        return ToQString(SelectionColumns[static_cast<std::size_t>(section)].Title);
    }
    return section == currentRow_ ? QString(QChar(0x25B8)) : QString();  // the row indicator
}

void TCatalogueGridModel::SetCurrentRow(int row) {
    if (row == currentRow_) return;
    const int before = currentRow_;
    // Set before the signals, since views read the header back: the old row loses the marker and
    // the new one gains it. A row of -1 shows none.
    currentRow_ = row;
    for (int r : {before, row})
        if (r >= 0 && r < rowCount()) emit headerDataChanged(Qt::Vertical, r, r);
}

}  // namespace kestrane
