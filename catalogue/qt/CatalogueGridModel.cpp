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
    : QAbstractTableModel(parent), AgeDate_(DateRecToJD(CurrentUT())) {
    connect(this, &TCatalogueGridModel::MarksGrown, this, &TCatalogueGridModel::RefreshWaitingRows,
            Qt::QueuedConnection);
}

TCatalogueGridModel::~TCatalogueGridModel() {
    // The marks' threads end before the model they report to.
    Orders_.clear();
}

TCataloguePages& TCatalogueGridModel::Order(const std::string& indexName) {
    std::unique_ptr<TCataloguePages>& pages = Orders_[indexName];
    if (!pages) {
        std::vector<std::string> fields;
        for (const TSelectionColumn& c : SelectionColumns) fields.emplace_back(c.Field);
        try {
            pages = std::make_unique<TCataloguePages>(Database_, TableName_, indexName, std::move(fields),
                                                      [this] { emit MarksGrown(); });
        } catch (...) {
            Orders_.erase(indexName);
            throw;
        }
    }
    return *pages;
}

void TCatalogueGridModel::Show(const std::string& database, const std::string& tableName,
                               const std::string& indexName) {
    beginResetModel();
    if (database != Database_ || tableName != TableName_) {
        Pages_ = nullptr;
        Orders_.clear();
        Database_ = database;
        TableName_ = tableName;
    }
    Kept_.clear();
    KeptFirst_ = 0;
    Waiting_ = false;
    ReadFailed_ = false;
    CurrentRow_ = -1;
    try {
        Pages_ = &Order(indexName);
    } catch (...) {
        Pages_ = nullptr;
        endResetModel();
        throw;
    }
    endResetModel();
}

void TCatalogueGridModel::Prepare(const std::string& indexName) {
    if (!Database_.empty() || !TableName_.empty()) Order(indexName);
}

void TCatalogueGridModel::Clear() {
    beginResetModel();
    Pages_ = nullptr;
    Orders_.clear();
    Database_.clear();
    TableName_.clear();
    Kept_.clear();
    Waiting_ = false;
    ReadFailed_ = false;
    CurrentRow_ = -1;
    endResetModel();
}

const TPageRow* TCatalogueGridModel::Row(int row) const {
    if (!Pages_ || row < 0) return nullptr;
    const std::int64_t at = row - KeptFirst_;
    if (at >= 0 && at < static_cast<std::int64_t>(Kept_.size())) return &Kept_[static_cast<std::size_t>(at)];
    if (row >= Pages_->Reachable()) {
        Waiting_ = true;
        return nullptr;
    }
    // A page around the row: a quarter before it, for scrolling back.
    KeptFirst_ = std::max<std::int64_t>(0, row - PageRows / 4);
    Kept_ = Pages_->Read(KeptFirst_, PageRows);
    const std::int64_t now = row - KeptFirst_;
    return now < static_cast<std::int64_t>(Kept_.size()) ? &Kept_[static_cast<std::size_t>(now)] : nullptr;
}

const TPageRow* TCatalogueGridModel::RowForView(int row) const {
    if (ReadFailed_) return nullptr;
    const TPageRow* r = nullptr;
    if (!GuardedReportingLater([&] { r = Row(row); })) {
        ReadFailed_ = true;
        Kept_.clear();
        return nullptr;
    }
    return r;
}

void TCatalogueGridModel::RefreshWaitingRows() {
    if (!Waiting_ || !Pages_ || ReadFailed_) return;
    Waiting_ = false;
    // The kept page may have ended at the last reachable row.
    Kept_.clear();
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

std::optional<TBookmark> TCatalogueGridModel::Bookmark(int row) const {
    const TPageRow* r = Row(row);
    if (!r) return std::nullopt;
    return r->Id;
}

int TCatalogueGridModel::NearestRow(std::span<const TKeyValue> key) {
    if (!Pages_) return 0;
    Kept_.clear();
    return static_cast<int>(std::min(Pages_->NearestPosition(key), std::max<std::int64_t>(0, Pages_->Count() - 1)));
}

void TCatalogueGridModel::WaitForAllRows() {
    if (Pages_) Pages_->WaitForMarks();
}

int TCatalogueGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !Pages_) return 0;
    return static_cast<int>(Pages_->Count());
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
        const std::optional<Extended> epoch = ParseReal(text, '.');
        return epoch ? ToQString(ElementsEpochText(*epoch, AgeDate_)) : QString();
    }
    return ToQString(text);
}

void TCatalogueGridModel::SetAgeDate(Extended jd) {
    if (jd == AgeDate_) return;
    AgeDate_ = jd;
    if (rowCount() > 0) emit dataChanged(index(0, EpochColumn), index(rowCount() - 1, EpochColumn), {Qt::DisplayRole});
}

QVariant TCatalogueGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= static_cast<int>(SelectionColumns.size())) return {};
        return ToQString(SelectionColumns[static_cast<std::size_t>(section)].Title);
    }
    return section == CurrentRow_ ? QString(QChar(0x25B8)) : QString();  // the row indicator
}

void TCatalogueGridModel::SetCurrentRow(int row) {
    if (row == CurrentRow_) return;
    const int before = CurrentRow_;
    CurrentRow_ = row;
    for (int r : {before, row})
        if (r >= 0 && r < rowCount()) emit headerDataChanged(Qt::Vertical, r, r);
}

}  // namespace kestrane
