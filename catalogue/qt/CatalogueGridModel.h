#pragma once
// The selection grid's model: the records of a catalogue table in the order
// of one index, read by position a page at a time (TCataloguePages). Only a
// window of rows around the ones asked for is kept; rowCount is the table's
// record count. Rows whose position the index marks do not reach yet show
// empty and are filled when the marks grow. The orders of the shown table
// stay open once used (their marks with them), so that a click back to an
// order is instant; Prepare opens one ahead of time.
//
// The views call the model while they paint: a table that cannot be read
// there (busy, damaged, gone) is reported once through the error boundary,
// and the model shows empty rows until a table or an order is shown again.

#include <QAbstractTableModel>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CataloguePages.h"
#include "foundation/Types.h"

namespace kestrane {

class TCatalogueGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows read at once around a row that is not kept yet.
    static constexpr int PageRows = 384;

    explicit TCatalogueGridModel(QObject* parent = nullptr);
    ~TCatalogueGridModel() override;

    // Shows `tableName` of `database` in the order of `indexName`; ECatalogueError
    // when the table or the index cannot be opened (the model is then empty).
    void Show(const std::string& database, const std::string& tableName, const std::string& indexName);
    // Starts reading the marks of another order of the shown table in the
    // background, so that showing it later is quick.
    void Prepare(const std::string& indexName);
    // Shows nothing and lets go of the table.
    void Clear();
    bool HasTable() const { return pages_ != nullptr; }
    std::string IndexName() const { return pages_ ? pages_->IndexName() : std::string(); }

    // True after a read of the table failed while a view asked for rows.
    bool ReadFailed() const { return readFailed_; }
    // The record at `row`; none when it cannot be read (yet).
    std::optional<TBookmark> Bookmark(int row) const;
    // The row of the first record whose key is not less than `key`.
    int NearestRow(std::span<const TKeyValue> key);
    // The row indicator: the row of the current record shows a marker in
    // the vertical header.
    void SetCurrentRow(int row);
    // Waits until every row can be read (benchmarks and tests).
    void WaitForAllRows();
    // The date the ages of the elements are counted to (the epoch column):
    // the orrery's date; the present day until it is set.
    void SetAgeDate(Extended jd);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // Sent from the marks' thread; handled on the model's thread.
    void marksGrown();

private:
    const TPageRow* Row(int row) const;
    // The row for a view: through the error boundary, none once a read failed.
    const TPageRow* RowForView(int row) const;
    void RefreshWaitingRows();
    TCataloguePages& Order(const std::string& indexName);

    std::string database_, tableName_;
    std::map<std::string, std::unique_ptr<TCataloguePages>> orders_;
    TCataloguePages* pages_ = nullptr;  // the order shown
    mutable std::vector<TPageRow> kept_;
    mutable std::int64_t keptFirst_ = 0;
    mutable bool waiting_ = false;  // a row was asked for before it could be read
    mutable bool readFailed_ = false;
    int currentRow_ = -1;
    Extended ageDate_;
};

}  // namespace kestrane
