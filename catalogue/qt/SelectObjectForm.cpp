/*
 * Shows one catalogue table in a grid and turns clicks into sorting, searching, switching tables
 * and reading the chosen bodies. The selection holds the table connection and the grid model reads
 * the same table separately, so both are given the same index in ShowTable. Work that needs the
 * table exclusively first clears the model, then shows the table again. Sorting and searching go
 * through EnsureIndexes before they rely on an index. The questions to the user are replaceable
 * functions, called only when their command runs.
 */
#include "catalogue/qt/SelectObjectForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/qt/CatalogueGridModel.h"
#include "catalogue/qt/CreateIdxForm.h"
#include "catalogue/qt/DataFilesDlg.h"
#include "catalogue/qt/SearchDlg.h"
#include "ephemeris/Conics.h"
#include "foundation/Prompter.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The mnemonic mark is dropped for accessibility: "Data &file" is announced as "Data file".
    b->setAccessibleName(QString(caption).remove('&'));
    return b;
}

QToolButton* NavButton(QWidget* parent, const char* name, const char* hint, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // These buttons show only an icon, so the hint also serves as their accessible name.
    b->setAccessibleName(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

// The busy cursor for as long as it lives.
class TBusyCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it on exceptions too, and copying is deleted because a copy would restore twice.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

TSelectObjectForm::TSelectObjectForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SelectObjectForm");
    setWindowTitle("Objects in current data file");
    auto* layout = new QVBoxLayout(this);

    // The grid must exist before the connections below: its selection model comes into being when
    // BuildGrid sets the model.
    BuildGrid();
    layout->addWidget(grid_);

    auto* hint = new QLabel("click on column titles to sort the table", this);
    layout->addWidget(hint);

    auto* bottom = new QHBoxLayout;
    auto* navigator = new QWidget(this);
    navigator->setObjectName("DBNavigator");
    auto* nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    QToolButton* first = NavButton(navigator, "NavFirst", "First record", QStyle::SP_MediaSkipBackward);
    QToolButton* prior = NavButton(navigator, "NavPrior", "Prior record", QStyle::SP_MediaSeekBackward);
    QToolButton* next = NavButton(navigator, "NavNext", "Next record", QStyle::SP_MediaSeekForward);
    QToolButton* last = NavButton(navigator, "NavLast", "Last record", QStyle::SP_MediaSkipForward);
    for (QToolButton* b : {first, prior, next, last}) nav->addWidget(b);
    bottom->addWidget(navigator);
    bottom->addStretch();
    QPushButton* ok = Button(this, "OKBtn", "OK");
    ok->setDefault(true);
    QPushButton* cancel = Button(this, "CancelBtn", "&Cancel");
    QPushButton* dataFile = Button(this, "BDataFile", "Data &file");
    QPushButton* search = Button(this, "BSearch", "&Search");
    for (QPushButton* b : {ok, cancel, dataFile, search}) bottom->addWidget(b);
    layout->addLayout(bottom);
    resize(900, 480);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(dataFile, &QPushButton::clicked, this, GuardedSlot([this] { ChooseDataFile(); }));
    connect(search, &QPushButton::clicked, this, GuardedSlot([this] {
                // Missing indexes are built before the question appears; the same call inside
                // Search then finds nothing left to do.
                EnsureIndexes();
                if (const std::optional<std::string> text = askSearch_(this)) Search(*text);
            }));
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Guarded([&] { SortByColumn(column); }); });
    connect(first, &QToolButton::clicked, this, [this] { GoToRow(0); });
    connect(prior, &QToolButton::clicked, this, [this] { GoToRow(std::max(0, CurrentRow() - 1)); });
    // With 5 rows and row 4 current, min(4, 5) stays on row 4. In an empty grid the result is -1,
    // which GoToRow ignores.
    connect(next, &QToolButton::clicked, this, [this] { GoToRow(std::min(model_->rowCount() - 1, CurrentRow() + 1)); });
    connect(last, &QToolButton::clicked, this, [this] { GoToRow(model_->rowCount() - 1); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, GuardedSlot([this] {
                // The model is told of every change of the current row, whether it came from the
                // mouse, the keyboard or GoToRow.
                model_->SetCurrentRow(CurrentRow());
                UpdateCaption();
            }));

    UseStandardQuestions();
}

TSelectObjectForm::~TSelectObjectForm() = default;

void TSelectObjectForm::BuildGrid() {
    model_ = new TCatalogueGridModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName("DBGrid");
    grid_->setAccessibleName("Objects");
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setWordWrap(false);
    // Rows of one height: the view never measures the rows it does not show.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->verticalHeader()->setFixedWidth(14);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    // Columns with a width of zero in the table of columns keep the view's default width.
    for (std::size_t c = 0; c < SelectionColumns.size(); ++c)
        if (SelectionColumns[c].Width > 0) grid_->setColumnWidth(static_cast<int>(c), SelectionColumns[c].Width);
}

void TSelectObjectForm::UseStandardQuestions() {
    // Each question builds its dialog afresh and returns nothing on anything but "OK", which
    // callers take as a cancel.
    askSearch_ = [](QWidget* owner) -> std::optional<std::string> {
        TSearchDlg dialog(owner);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.SearchText();
    };
    askDataFile_ = [](QWidget* owner, const std::string& database,
                      const std::string& table) -> std::optional<std::pair<std::string, std::string>> {
        TDataFilesDlg dialog(owner);
        dialog.SetDatabase(database);
        dialog.SetTable(table);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return std::pair(dialog.Database(), dialog.TableName());
    };
}

void TSelectObjectForm::OpenTable(const std::string& database, const std::string& tableName) {
    // The old rows go first, so the grid shows nothing of the previous table if opening fails.
    model_->Clear();
    try {
        selection_.OpenTable(database, tableName);
        ShowTable("");
        // The name order is read ahead, so that a search finds its row at once.
        if (!selection_.IndexesMissing()) model_->Prepare("IDXNAME");
    } catch (...) {
        // A failure at any step, including the reading ahead, ends with the table closed; the
        // caption is refreshed before the error goes on to the caller.
        selection_.Close();
        UpdateCaption();
        throw;
    }
}

void TSelectObjectForm::CloseTable() {
    model_->Clear();
    selection_.Close();
    UpdateCaption();
}

void TSelectObjectForm::ShowTable(const std::string& indexName) {
    if (!selection_.IsOpen()) {
        model_->Clear();
    } else {
        // Selection and model change order together, and the current row returns to the first. A
        // caller that wants another row must move there afterwards.
        selection_.SetIndexName(indexName);
        model_->Show(selection_.Database(), selection_.TableName(), indexName);
    }
    GoToRow(0);
    UpdateCaption();
}

void TSelectObjectForm::showEvent(QShowEvent* event) {
    // This drops the chosen rows but not the current one, so "OK" without a new choice still has a
    // row for ChooseBodies to fall back on.
    grid_->clearSelection();
    UpdateCaption();
    QDialog::showEvent(event);
}

void TSelectObjectForm::UpdateCaption() {
    setWindowTitle(ToQString(selection_.Caption()));
}

int TSelectObjectForm::CurrentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TSelectObjectForm::GoToRow(int row) {
    // Rows out of range, including -1 and any row of an empty grid, are ignored, so callers need
    // not check.
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex at = model_->index(row, std::max(0, grid_->currentIndex().column()));
    // NoUpdate moves the current row without choosing it, so navigating leaves the selected rows
    // as they were. The column is kept, or 0 when there was no current cell.
    grid_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    grid_->scrollTo(at, QAbstractItemView::PositionAtCenter);
}

void TSelectObjectForm::EnsureIndexes() {
    if (!selection_.IndexesMissing()) return;
    // The grid's own connections would keep the table from being had exclusively.
    const std::string index = selection_.IndexName();
    model_->Clear();
    try {
        TCreateIdxForm::BuildIndexes(this, selection_.Table());
    } catch (...) {
        if (selection_.IsOpen()) ShowTable(index);
        throw;
    }
    ShowTable(index);
}

void TSelectObjectForm::SortByColumn(int column) {
    if (!selection_.IsOpen()) return;
    // This runs before the column is looked up, so a click on a title without an index can also
    // start a build.
    EnsureIndexes();
    const std::optional<std::string_view> index = IndexOfColumn(column);
    if (!index) return;  // "Reference" and "Computer" keep the order
    ShowTable(std::string(*index));
}

void TSelectObjectForm::Search(const std::string& text) {
    if (!selection_.IsOpen()) return;
    EnsureIndexes();
    TCatalogueTable& table = selection_.Table();
    // A part of a name is looked for in every name: up to a second on the largest tables.
    std::optional<TBookmark> found;
    {
        const TBusyCursor busy;
        found = table.FindBody(text);
    }
    if (!found) {
        ErrorPrompter().Inform("'" + text + "' was not found in " + selection_.TableName() + ".");
        return;
    }
    table.GotoBookmark(*found);
    // The model finds rows by key and not by bookmark, so the name of the body found becomes the
    // one-part key for the name order.
    const TKeyValue key[] = {table.FieldText("NAME")};
    // The name order must be showing before NearestRow is asked, since the key is a name. When it
    // already is, skipping ShowTable avoids a reload.
    if (model_->IndexName() != "IDXNAME") ShowTable("IDXNAME");
    const int row = model_->NearestRow(key);
    GoToRow(row);
    // GoToRow only moves the current row; this replaces the earlier choice with the row found, so
    // that "OK" takes it.
    grid_->selectionModel()->select(model_->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TSelectObjectForm::ChooseDataFile() {
    // The table is let go while the dialog runs, so that the dialog can
    // delete it or build its indexes.
    const std::string database = selection_.Database(), table = selection_.TableName();
    const bool wasOpen = selection_.IsOpen();
    const std::string index = selection_.IndexName();
    model_->Clear();
    selection_.Close();
    const std::optional<std::pair<std::string, std::string>> chosen = askDataFile_(this, database, table);
    if (chosen) {
        OpenTable(chosen->first, chosen->second);
        return true;
    }
    if (wasOpen) {
        OpenTable(database, table);
        // OpenTable returns to the primary order, so a different order used before has to be set
        // again.
        if (!index.empty()) ShowTable(index);
    } else {
        UpdateCaption();
    }
    return false;
}

int TSelectObjectForm::ChosenCount() const {
    // Counts selected rows only: it can be 0 while ChooseBodies still takes the current row.
    return static_cast<int>(grid_->selectionModel()->selectedRows().size());
}

TSelectObjectForm::TChosenBodies TSelectObjectForm::ChooseBodies(const std::function<bool(int, int)>& progress) {
    TChosenBodies chosen;
    std::vector<int> rows;
    // The view's list of chosen rows once: asking it for each row again
    // would make "Select all" quadratic.
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model promises no order, and the bodies are to come out in row order.
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && selection_.IsOpen() && CurrentRow() >= 0) rows.push_back(CurrentRow());
    // Rows the order's marks do not reach yet would read as nothing.
    if (!rows.empty()) model_->WaitForAllRows();
    const int total = static_cast<int>(rows.size());
    constexpr int RowsBetweenProgress = 256;
    for (int k = 0; k < total; ++k) {
        // For 600 rows progress is called at 0, 256 and 512, then with (600, 600) at the end. A
        // stop returns the bodies read so far.
        if (progress && k % RowsBetweenProgress == 0 && !progress(k, total)) {
            chosen.Stopped = true;
            return chosen;
        }
        const std::optional<TBookmark> id = model_->Bookmark(rows[static_cast<std::size_t>(k)]);
        // A row without a bookmark is passed over and not counted; one whose body cannot be had
        // counts as without orbit.
        if (!id) continue;
        std::optional<TChosenBody> body = selection_.Body(*id);
        if (body && IsConic(body->Elements)) {
            chosen.Bodies.push_back(std::move(*body));
        } else {
            ++chosen.WithoutOrbit;
        }
    }
    // The closing call also comes when there are no rows, as (0, 0), and its answer is ignored.
    if (progress) progress(total, total);
    return chosen;
}

}  // namespace kestrane
