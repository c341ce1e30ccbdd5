#pragma once
// "Define a line": the two ends of one user-defined line and its colour. The
// dialog writes every change straight into the line it was given, so the
// list dialog hands it a copy.

#include <QDialog>
#include <functional>
#include <optional>

#include "model/Directions.h"

class QComboBox;
class QWidget;

namespace kestrane {

// Edits one line; true when the user accepted. The list dialog asks through
// this, so a test can answer in place of the modal dialog.
class TLineEditor {
public:
    virtual ~TLineEditor() = default;
    virtual bool EditLine(TDirection& line) = 0;
};

class TDirectionDlg : public QDialog, public TLineEditor {
    Q_OBJECT
public:
    // Asks the user for a colour starting from `current`; none when cancelled.
    using TColorChooser = std::function<std::optional<TColor>(TColor current, QWidget* parent)>;
    // The desktop's colour dialog.
    static std::optional<TColor> ChooseColorWithDialog(TColor current, QWidget* parent);

    explicit TDirectionDlg(QWidget* parent = nullptr);

    // The lists and the swatch show `line`, which takes every later change;
    // a body number outside 0..9 leaves its list as it was. nullptr detaches.
    void SetLine(TDirection* line);
    // SetLine, then the dialog modally; detached again afterwards.
    bool EditLine(TDirection& line) override;

    // The colour dialog behind the swatch (a test answers in its place).
    void SetColorChooser(TColorChooser chooser) { chooseColor_ = std::move(chooser); }

private:
    void ChooseFrom(int entry);
    void ChooseTo(int entry);
    void ChooseColor();

    QComboBox* from_;
    QComboBox* to_;
    class TSwatch;
    TSwatch* swatch_;
    TDirection* line_ = nullptr;
    TColorChooser chooseColor_ = ChooseColorWithDialog;
};

}  // namespace kestrane
