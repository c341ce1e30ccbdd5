#pragma once
// The selection window: the current catalogue table in a read-only grid,
// sorted by a click on a column title, searched by name, switched through the
// data files dialog. It owns the orrery's one catalogue table connection
// (Selection()). The main window shows it modally for "Add" and, on "OK",
// takes BodiesToAdd().

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CatalogueSelection.h"

class QLabel;
class QTableView;
class QToolButton;

namespace kestrane {

class TCatalogueGridModel;

class TSelectObjectForm : public QDialog {
    Q_OBJECT
public:
    // Asks for a search text; none when cancelled.
    using TSearchAsker = std::function<std::optional<std::string>(QWidget* parent)>;
    // Runs the data files dialog with the database and table given; on "OK"
    // gives back the chosen database and table name.
    using TDataFileAsker = std::function<std::optional<std::pair<std::string, std::string>>(
        QWidget* parent, const std::string& database, const std::string& table)>;

    explicit TSelectObjectForm(QWidget* parent = nullptr);
    ~TSelectObjectForm() override;

    TCatalogueSelection& Selection() { return selection_; }
    // Closes the table, takes the database and table, returns to the primary
    // index, opens it and shows it. Engine errors are passed on (the table
    // then stays closed and the grid empty).
    void OpenTable(const std::string& database, const std::string& tableName);
    void CloseTable();

    // The rows chosen in the grid, in row order.
    int ChosenCount() const;
    // What "Add" takes after "OK": a body from each chosen row in row order,
    // or from the current row when none is chosen (and the table is open).
    // Rows whose elements describe no orbit (IsConic, ephemeris/Conics.h:
    // ellipses, parabolas and hyperbolas are taken) are counted, not taken. `progress(done, total)` is called every
    // few hundred rows; when it returns false the reading stops (Stopped).
    struct TChosenBodies {
        std::vector<TChosenBody> Bodies;
        int WithoutOrbit = 0;
        bool Stopped = false;
    };
    TChosenBodies ChooseBodies(const std::function<bool(int done, int total)>& progress = {});
    std::vector<TChosenBody> BodiesToAdd() { return ChooseBodies().Bodies; }

    // A click on the title of `column`, "&Search" with a text, "Data &file":
    // the window's commands, also for tests and the main window. The search
    // switches to the name order and selects the first body that matches
    // (TCatalogueTable::FindBody), or says that none does.
    void SortByColumn(int column);
    void Search(const std::string& text);
    // The data files dialog over the current table (which is let go while
    // the dialog runs); true when the user chose a table with "OK" and it
    // is now open. The main window's "Data file" calls it too.
    bool ChooseDataFile();

    int CurrentRow() const;
    TCatalogueGridModel& Model() { return *model_; }
    QTableView& Grid() { return *grid_; }

    void SetSearchAsker(TSearchAsker asker) { askSearch_ = std::move(asker); }
    void SetDataFileAsker(TDataFileAsker asker) { askDataFile_ = std::move(asker); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The table view of the catalogue's rows, sortable by its column titles.
    void BuildGrid();
    // The search box and the data files dialog, unless a test answers instead.
    void UseStandardQuestions();
    void EnsureIndexes();
    void ShowTable(const std::string& indexName);
    void UpdateCaption();
    void GoToRow(int row);

    TCatalogueSelection selection_;
    TCatalogueGridModel* model_;
    QTableView* grid_;
    TSearchAsker askSearch_;
    TDataFileAsker askDataFile_;
};

}  // namespace kestrane
