#pragma once
// The monitor window: a small tool window captioned "Monitor" with the body
// list (auto-completion, satellites indented), the "Show" button and the
// two-column table of the chosen body. Every row comes from TMonitorTable;
// the window only shows it. The main window calls Refresh after each change
// of date, centre, minor bodies or spacecraft and after loading a document,
// and reacts to ShowRequested and Hidden.

#include <QString>
#include <optional>

#include "foundation/qt/CompanionForm.h"
#include "windows/MonitorTable.h"

class QComboBox;
class QTableWidget;
class QToolButton;

namespace kestrane {

class TMonitorForm : public TCompanionForm {
    Q_OBJECT

public:
    // Row height and the least column widths of the table, pixels.
    static constexpr int RowHeight = 16;
    static constexpr int LabelWidth = 200;
    static constexpr int ValueWidth = 87;

    explicit TMonitorForm(QWidget* parent = nullptr);

    const TMonitorTable& Table() const { return table_; }
    // The list text under which the shown body was chosen (document W6).
    QString ChosenText() const;

    // Above all other windows while on; the settings file and the main
    // window's "Stay on top" box decide.

public:
    // Rebuilds the list and the values from the engine, keeping the chosen
    // body by its text (the Earth when it is gone).
    void Refresh(const kestrane::TSolarSystem& engine);
    // Chooses the body listed under this text (any letter case), else the Earth.
    void Choose(const QString& text);

signals:
    // "Show": centre the main view on view.CenterObject, set the zoom slider
    // to view.DimPosition and the engine's Dim to view.Dim, then redraw.
    void showRequested(const kestrane::TMonitorTable::TShowView& view);

private:
    // The bold navy list of bodies, editable with completion.
    void BuildBodyList();
    // The table of the chosen body's data, in the widths it was made for.
    void BuildRows();
    void ShowTable();
    void FillList();
    void FillRows();

    TMonitorTable table_;
    QComboBox* bodies_ = nullptr;
    QToolButton* show_ = nullptr;
    QTableWidget* rows_ = nullptr;
    std::optional<TMonitorLayout> widthLayout_;  // the layout the column widths were made for
};

}  // namespace kestrane
