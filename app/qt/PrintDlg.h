#pragma once
// The print dialog "Print" (printer name, copies, the printer's own settings,
// four colour schemes) and the print path: the scene in a square of 0.8 of
// the page's shorter side with the two header lines, one page per copy, in a
// job titled "Kestrane document".

#include <QDialog>
#include <functional>

#include "app/PrintPage.h"
#include "foundation/qt/SwitchBindings.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPrinter;
class QRadioButton;
class QSpinBox;

namespace kestrane {

// The job title of every print.
inline constexpr const char* PrintJobTitle = "Kestrane document";

// True when the printer prints in colour: a PDF file or a colour printer, in
// colour mode.
bool PrinterHasColor(const QPrinter& printer);

class TPrintDlg : public QDialog {
    Q_OBJECT

public:
    // The dialog shows and sets up `printer`, which must outlive it.
    explicit TPrintDlg(QPrinter& printer, QWidget* parent = nullptr);

    int Copies() const;
    TPrintColors Colors() const { return colors_; }

    // The printer's own setup dialog ("Settings"); true when accepted.
    std::function<bool(QPrinter& printer)> PrinterSetup;
    // Shows the dialog modally; true on "OK". Tests drive the dialog instead.
    std::function<bool()> RunModal;

protected:
    // Each showing starts from the printer: its name, the colour buttons it
    // allows, "Black on white" and one copy.
    void showEvent(QShowEvent* event) override;

private:
    // "Copies" and the printer's own settings.
    QHBoxLayout* BuildCopiesRow();
    QGroupBox* BuildSchemes();
    QHBoxLayout* BuildButtons();
    void ShowPrinter();

    QPrinter& printer_;
    QLabel* printerName_ = nullptr;
    QSpinBox* copies_ = nullptr;
    QRadioButton* blackOnWhite_ = nullptr;
    QRadioButton* whiteOnBlack_ = nullptr;
    QRadioButton* color_ = nullptr;
    QRadioButton* colorWhiteBackground_ = nullptr;
    TPrintColors colors_ = TPrintColors::BlackOnWhite;
    // The colour scheme's buttons.
    TSwitchBindings switches_;
};

// The action "Print": the dialog, then one page on the printer. False when
// the dialog was cancelled. Raises Exception when the printer cannot start.
// The main window paints its own view again afterwards.
bool PrintPicture(TPrintDlg& dialog, QPrinter& printer, TSolarSystem& engine, const TDateRec& date);

// Prints the scene with the given colours and copies (the medium print
// quality, the job title, Arial at 8 points) and returns the page's layout.
TPrintLayout PrintScene(QPrinter& printer, TSolarSystem& engine, TPrintColors colors, int copies, const TDateRec& date);

}  // namespace kestrane
