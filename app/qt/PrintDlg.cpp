/*
 * Lets the user set up a print and paints the scene on the printer's pages. PrintPicture runs the
 * dialog and, once it is accepted, hands its colours and copies to PrintScene, which prepares the
 * printer, opens the painter and paints page by page. The dialog and PrintScene work on a QPrinter
 * given by the caller, so what the settings dialog changes there is what the print uses. Failures
 * to start leave PrintScene as exceptions.
 */
#include "app/qt/PrintDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

#include "engine/qt/QPainterCanvas.h"
#include "foundation/Errors.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

// Serves both the dialog's label and the error text in PrintScene; a PDF without a file name gives
// a hint instead of a name.
QString PrinterText(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return printer.outputFileName().isEmpty() ? QStringLiteral("PDF file (choose one under \"Settings\")")
                                                  : QStringLiteral("PDF file ") + printer.outputFileName();
    }
    return printer.printerName();
}

void SetMediumResolution(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return;  // a PDF file keeps its resolution
    const QList<int> offered = printer.supportedResolutions();
    const int dpi = MediumResolution(std::vector<int>(offered.begin(), offered.end()));
    // A result of 0 or less leaves the printer's own resolution in place.
    if (dpi > 0) printer.setResolution(dpi);
}

}  // namespace

bool PrinterHasColor(const QPrinter& printer) {
    // The chosen mode comes first: a colour printer set to greyscale counts as one without colour.
    if (printer.colorMode() != QPrinter::Color) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat) return true;
    const QPrinterInfo info(printer);
    // When Qt knows nothing about the printer, the colour mode is taken at its word.
    return info.isNull() || info.supportedColorModes().contains(QPrinter::Color);
}

TPrintDlg::TPrintDlg(QPrinter& printer, QWidget* parent) : QDialog(parent), printer_(printer), switches_(*this) {
    setObjectName(QStringLiteral("PrintDlg"));
    setWindowTitle(QStringLiteral("Print"));
    printerName_ = new QLabel(this);
    printerName_->setObjectName(QStringLiteral("LPrinter"));
    printerName_->setWordWrap(true);
    QHBoxLayout* copiesRow = BuildCopiesRow();
    QGroupBox* schemes = BuildSchemes();
    QHBoxLayout* buttons = BuildButtons();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerName_);
    layout->addLayout(copiesRow);
    layout->addWidget(schemes);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both functions are public members called through at the time of use, so a caller may replace
    // them after construction.
    PrinterSetup = [this](QPrinter& target) {
        QPrintDialog dialog(&target, this);
        return dialog.exec() == QDialog::Accepted;
    };
    RunModal = [this] { return exec() == QDialog::Accepted; };
}

QHBoxLayout* TPrintDlg::BuildCopiesRow() {
    copies_ = new QSpinBox(this);
    copies_->setObjectName(QStringLiteral("ECopies"));
    copies_->setAccessibleName(QStringLiteral("Copies:"));
    copies_->setRange(1, 20);
    auto* copiesLabel = new QLabel(QStringLiteral("&Copies:"), this);
    copiesLabel->setBuddy(copies_);
    auto* setup = new QPushButton(QStringLiteral("Settings"), this);
    setup->setObjectName(QStringLiteral("BPrinterSetup"));
    // Keeps Enter for the "OK" button when the focus is here.
    setup->setAutoDefault(false);
    connect(setup, &QPushButton::clicked, this, GuardedSlot([this] {
                if (PrinterSetup(printer_)) ShowPrinter();
            }));
    auto* row = new QHBoxLayout;
    row->addWidget(copiesLabel);
    row->addWidget(copies_);
    row->addStretch();
    row->addWidget(setup);
    return row;
}

QGroupBox* TPrintDlg::BuildSchemes() {
    auto radio = [this](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    blackOnWhite_ = radio("RBBlackOnWhite", "Black on white");
    whiteOnBlack_ = radio("RBWhiteOnBlack", "White on black");
    color_ = radio("RBColor", "Color");
    colorWhiteBackground_ = radio("RBColorWBG", "Color (white background)");
    auto* schemes = new QGroupBox(this);
    auto* layout = new QVBoxLayout(schemes);
    auto* group = new QButtonGroup(this);
    // Each button's id in the group is the number of its TPrintColors value, which lets the
    // binding below cast straight between the two. A new scheme needs its pair here.
    for (const auto& [button, colors] :
         {std::pair{blackOnWhite_, TPrintColors::BlackOnWhite}, std::pair{whiteOnBlack_, TPrintColors::WhiteOnBlack},
          std::pair{color_, TPrintColors::Color},
          std::pair{colorWhiteBackground_, TPrintColors::ColorWhiteBackground}}) {
        layout->addWidget(button);
        group->addButton(button, static_cast<int>(colors));
    }
    switches_.Bind(
        group, [this] { return static_cast<int>(colors_); },
        [this](int colors) { colors_ = static_cast<TPrintColors>(colors); });
    return schemes;
}

QHBoxLayout* TPrintDlg::BuildButtons() {
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

int TPrintDlg::Copies() const {
    return copies_->value();
}

void TPrintDlg::showEvent(QShowEvent* event) {
    // The order counts: colors_ is reset before ShowAll brings the buttons into line with it.
    // "Black on white" is also a choice that stays enabled on a printer without colour.
    ShowPrinter();
    colors_ = TPrintColors::BlackOnWhite;
    switches_.ShowAll();
    copies_->setValue(1);
    QDialog::showEvent(event);
}

void TPrintDlg::ShowPrinter() {
    printerName_->setText(PrinterText(printer_));
    // Run again after accepted settings, since another printer or mode may allow or forbid colour.
    const bool colour = PrinterHasColor(printer_);
    color_->setEnabled(colour);
    colorWhiteBackground_->setEnabled(colour);
}

bool PrintPicture(TPrintDlg& dialog, QPrinter& printer, TSolarSystem& engine, const TDateRec& date) {
    if (!dialog.RunModal()) return false;
    // The dialog is closed by now but keeps its values until its next showing resets them.
    PrintScene(printer, engine, dialog.Colors(), dialog.Copies(), date);
    return true;
}

TPrintLayout PrintScene(QPrinter& printer, TSolarSystem& engine, TPrintColors colors, int copies,
                        const TDateRec& date) {
    // Copies, title and resolution are set before the painter begins, because a running print job
    // no longer takes them.
    printer.setCopyCount(copies);
    printer.setDocName(QString::fromLatin1(PrintJobTitle));
    SetMediumResolution(printer);
    // Refused before the painter starts, while no job is open.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        throw Exception("There is no printer. Choose a PDF file under \"Settings\".");
    }
    // Must follow SetMediumResolution, as the pixels depend on the resolution: a printable width
    // of 8 inches is 2400 pixels at 300 dpi.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Without the printer's own copies, each copy is a page of the job.
    const int pages = printer.supportsMultipleCopies() ? 1 : copies;
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw Exception("The printer " + ToStdString(PrinterText(printer)) + " could not start printing.");
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    TPrintLayout layout;
    for (int copy = 0; copy < pages; ++copy) {
        // The painter's begin already opened the first page, so three pages need two calls. With a
        // printer that makes its own copies the loop runs once.
        if (copy > 0) printer.newPage();
        TQPainterCanvas canvas(painter);
        // The pages are painted alike, and the layout of the last one is returned.
        layout = PaintPrintPage(canvas, engine, page.width(), page.height(), colors, date);
    }
    painter.end();
    return layout;
}

}  // namespace kestrane
