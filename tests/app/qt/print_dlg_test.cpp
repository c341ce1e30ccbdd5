// The print dialog's rules and the print path on a PDF printer.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <regex>

#include "app/qt/PrintDlg.h"
#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

// A PDF printer whose printable page is width x height pixels: 288 dots per
// inch, a quarter of a point per pixel, so that the page's size in points is
// whole and its size in pixels exact.
void SetUpPdfPrinter(QPrinter& printer, const std::string& file, int width, int height) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setResolution(288);
    const QPageSize size(QSize(width / 4, height / 4), QString(), QPageSize::ExactMatch);
    ASSERT_TRUE(printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0))));
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    ASSERT_EQ(page.size(), QSize(width, height));
}

std::string TempFile(const std::string& name) {
    static std::atomic<int> counter = 0;
    return (std::filesystem::temp_directory_path() /
            ("kx_print_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + name))
        .string();
}

std::string FileText(const std::string& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

constexpr TDateRec SceneDate = testing::Date(2003, 1, 5, 9, 5);

class PrintTest : public ::testing::Test {
protected:
    PrintTest() { engine.SetDate(SceneDate); }
    ~PrintTest() override {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }

    TSolarSystem engine;
    QPrinter printer{QPrinter::HighResolution};
    std::string file = TempFile("page.pdf");
};

TEST_F(PrintTest, PictureSitsOnThePageByItsShorterSide) {
    struct TCase {
        int Width, Height;
        TPrintLayout Expected;
    };
    const TCase cases[] = {
        {4960, 7016, {3968, 2, 496, 397, 655, 516}},
        {4000, 6000, {3200, 1, 400, 320, 528, 416}},
    };
    for (const auto& c : cases) {
        SetUpPdfPrinter(printer, file, c.Width, c.Height);
        EXPECT_EQ(PrintScene(printer, engine, TPrintColors::Color, 1, SceneDate), c.Expected) << c.Width;
        EXPECT_EQ(engine.MarkerSize(), c.Expected.MarkerSize);
        const std::string pdf = FileText(file);
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
        // The job title, as the PDF's title in UTF-16.
        std::string title = "\xfe\xff";
        for (const char ch : std::string(PrintJobTitle)) title += std::string(1, '\0') + ch;
        EXPECT_NE(pdf.find(title), std::string::npos);
    }
    // The printer's canvas is gone: the engine must not paint on it again.
    engine.Redraw();
}

TEST_F(PrintTest, EachCopyIsAPageWhenThePrinterCannotCopy) {
    SetUpPdfPrinter(printer, file, 4000, 6000);
    ASSERT_FALSE(printer.supportsMultipleCopies());
    PrintScene(printer, engine, TPrintColors::BlackOnWhite, 3, SceneDate);
    const std::string pdf = FileText(file);
    const std::regex page(R"(/Type\s*/Page[^s])");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()), 3);
}

TEST_F(PrintTest, NoPrinterIsAnError) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    EXPECT_THROW(PrintScene(printer, engine, TPrintColors::BlackOnWhite, 1, SceneDate), Exception);
}

class PrintDlgTest : public PrintTest {
protected:
    PrintDlgTest() { SetUpPdfPrinter(printer, file, 4000, 6000); }

    template <typename T>
    T* Find(const char* name) {
        return dialog.findChild<T*>(name);
    }

    TPrintDlg dialog{printer};
};

TEST_F(PrintDlgTest, FillsItselfFromThePrinterOnEachShow) {
    EXPECT_EQ(dialog.windowTitle(), "Print");
    dialog.show();
    EXPECT_EQ(Find<QLabel>("LPrinter")->text(), "PDF file " + QString::fromStdString(file));
    EXPECT_TRUE(Find<QRadioButton>("RBBlackOnWhite")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("RBColor")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("RBColorWBG")->isEnabled());
    EXPECT_EQ(Find<QSpinBox>("ECopies")->minimum(), 1);
    EXPECT_EQ(Find<QSpinBox>("ECopies")->maximum(), 20);

    QTest::mouseClick(Find<QRadioButton>("RBWhiteOnBlack"), Qt::LeftButton);
    Find<QSpinBox>("ECopies")->setValue(4);
    EXPECT_EQ(dialog.Colors(), TPrintColors::WhiteOnBlack);
    EXPECT_EQ(dialog.Copies(), 4);
    dialog.hide();

    printer.setColorMode(QPrinter::GrayScale);
    dialog.show();
    EXPECT_EQ(dialog.Colors(), TPrintColors::BlackOnWhite);
    EXPECT_EQ(dialog.Copies(), 1);
    EXPECT_FALSE(Find<QRadioButton>("RBColor")->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>("RBColorWBG")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("RBWhiteOnBlack")->isEnabled());
}

TEST_F(PrintDlgTest, SettingsRefreshNameAndColourButtons) {
    printer.setColorMode(QPrinter::GrayScale);
    dialog.show();
    QTest::mouseClick(Find<QRadioButton>("RBWhiteOnBlack"), Qt::LeftButton);
    const std::string other = TempFile("other.pdf");
    dialog.PrinterSetup = [&](QPrinter& target) {
        target.setColorMode(QPrinter::Color);
        target.setOutputFileName(QString::fromStdString(other));
        return true;
    };
    QTest::mouseClick(Find<QPushButton>("BPrinterSetup"), Qt::LeftButton);
    EXPECT_EQ(Find<QLabel>("LPrinter")->text(), "PDF file " + QString::fromStdString(other));
    EXPECT_TRUE(Find<QRadioButton>("RBColor")->isEnabled());
    EXPECT_EQ(dialog.Colors(), TPrintColors::WhiteOnBlack);  // the checked button stays

    dialog.PrinterSetup = [](QPrinter& target) {
        target.setColorMode(QPrinter::GrayScale);
        return false;  // cancelled
    };
    QTest::mouseClick(Find<QPushButton>("BPrinterSetup"), Qt::LeftButton);
    EXPECT_TRUE(Find<QRadioButton>("RBColor")->isEnabled());
}

TEST_F(PrintDlgTest, PrintsOnlyAfterOk) {
    dialog.RunModal = [&] {
        dialog.show();
        QTest::mouseClick(Find<QPushButton>("CancelBtn"), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    };
    EXPECT_FALSE(PrintPicture(dialog, printer, engine, SceneDate));
    EXPECT_FALSE(std::filesystem::exists(file));

    dialog.RunModal = [&] {
        dialog.show();
        QTest::mouseClick(Find<QRadioButton>("RBColorWBG"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>("OKBtn"), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    };
    EXPECT_TRUE(PrintPicture(dialog, printer, engine, SceneDate));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(engine.ColorScheme(), 3);
    EXPECT_EQ(printer.docName(), PrintJobTitle);
}

}  // namespace
}  // namespace kestrane
