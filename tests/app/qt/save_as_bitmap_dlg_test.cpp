// The save-as-graphic dialog and the image export it starts.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <filesystem>

#include "app/qt/SaveAsBitmapDlg.h"
#include "foundation/Errors.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

class SaveAsBitmapTest : public ::testing::Test {
protected:
    SaveAsBitmapTest() {
        static std::atomic<int> counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("kx_save_bitmap_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        settings.BitmapPath = folder.string() + "/";
        engine.SetDate(testing::Date(2003, 1, 5));
    }
    ~SaveAsBitmapTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    template <typename T>
    T* Find(const char* name) {
        return dialog.findChild<T*>(name);
    }
    QLineEdit* FileName() { return Find<QLineEdit>("FileNameEdit"); }

    // "OK" after typing `text` into the file name field (when given) and setting the size.
    void AnswerOk(std::optional<QString> text, int size) {
        dialog.RunModal = [this, text, size] {
            dialog.show();
            if (text) {
                FileName()->clear();
                QTest::keyClicks(FileName(), *text);
            }
            Find<QSpinBox>("SESize")->setValue(size);
            QTest::mouseClick(Find<QPushButton>("OKBtn"), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        };
    }

    std::optional<std::string> Export(const std::string& documentName = "/scenes/last.sky") {
        return SaveAsBitmap(dialog, engine, documentName, engine.Date(), settings);
    }

    std::filesystem::path folder;
    TImageExportSettings settings;
    TSolarSystem engine;
    TSaveAsBitmapDlg dialog;
};

TEST_F(SaveAsBitmapTest, ProposalAndDefaultName) {
    AnswerOk(std::nullopt, 100);
    EXPECT_EQ(dialog.windowTitle(), "Save as graphic file");
    EXPECT_EQ(Export("/scenes/Mars.sky"), settings.BitmapPath + "Mars.png");
    EXPECT_EQ(FileName()->text().toStdString(), settings.BitmapPath + "Mars.png");
    EXPECT_EQ(Export("/opt/kestrane/last.sky"), settings.BitmapPath + "default.png");
    EXPECT_EQ(FileName()->text(), "default.png");
}

TEST_F(SaveAsBitmapTest, OkOnlyWithAName) {
    dialog.SetProposal(settings.BitmapPath);
    QPushButton* ok = Find<QPushButton>("OKBtn");
    EXPECT_TRUE(ok->isEnabled());
    FileName()->clear();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(FileName(), "  ");
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(FileName(), "x");
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(SaveAsBitmapTest, SizeFrom50To4000InStepsOf50) {
    QSpinBox* size = Find<QSpinBox>("SESize");
    EXPECT_EQ(size->minimum(), 50);
    EXPECT_EQ(size->maximum(), 4000);
    dialog.SetSize(500);
    size->stepUp();
    EXPECT_EQ(dialog.Size(), 550);
    dialog.SetSize(20000);  // a settings file may hold anything
    EXPECT_EQ(dialog.Size(), 4000);
}

TEST_F(SaveAsBitmapTest, BrowseStartsInTheFolderAndProposesTheChoice) {
    dialog.SetProposal(settings.BitmapPath + "Mars.png");
    std::string startFolder, startName;
    dialog.ChooseFile = [&](const std::string& f, const std::string& n) -> std::optional<std::string> {
        startFolder = f;
        startName = n;
        return std::string("/elsewhere/chosen.bmp");
    };
    QTest::mouseClick(Find<QToolButton>("SBFileName"), Qt::LeftButton);
    EXPECT_EQ(startFolder, settings.BitmapPath);
    EXPECT_EQ(startName, "Mars.png");
    EXPECT_EQ(FileName()->text(), "/elsewhere/chosen.bmp");
    EXPECT_EQ(dialog.Folder(), "/elsewhere/");
}

TEST_F(SaveAsBitmapTest, WritesEachPictureTypeAndRemembersFolderAndSize) {
    AnswerOk(QStringLiteral("picture"), 150);
    const auto png = Export();
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(*png, settings.BitmapPath + "picture.png");
    QImage image(QString::fromStdString(*png), "PNG");
    EXPECT_EQ(image.size(), QSize(150, 150));
    EXPECT_EQ(settings.BitmapSize, 150);

    AnswerOk(QStringLiteral("shot.BMP"), 100);
    const auto bmp = Export();
    ASSERT_TRUE(bmp.has_value());
    EXPECT_EQ(QImage(QString::fromStdString(*bmp), "BMP").size(), QSize(100, 100));

    AnswerOk(QStringLiteral("chart.svg"), 200);
    const auto svg = Export();
    ASSERT_TRUE(svg.has_value());
    QFile svgFile(QString::fromStdString(*svg));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    EXPECT_TRUE(svgText.startsWith("<?xml")) << svgText.left(80).toStdString();
    EXPECT_TRUE(svgText.contains("viewBox=\"0 0 200 200\""));

    AnswerOk(QStringLiteral("handout.pdf"), 200);
    const auto pdf = Export();
    ASSERT_TRUE(pdf.has_value());
    QFile pdfFile(QString::fromStdString(*pdf));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.readAll().startsWith("%PDF-"));

    const std::filesystem::path sub = folder / "sub";
    std::filesystem::create_directories(sub);
    AnswerOk(QString::fromStdString((sub / "deeper.png").string()), 100);
    ASSERT_TRUE(Export().has_value());
    EXPECT_EQ(settings.BitmapPath, sub.string() + "/");  // the folder of the file written
}

TEST_F(SaveAsBitmapTest, CancelChangesNothing) {
    dialog.RunModal = [this] {
        dialog.show();
        Find<QSpinBox>("SESize")->setValue(1000);
        QTest::mouseClick(Find<QPushButton>("CancelBtn"), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    };
    const TImageExportSettings before = settings;
    EXPECT_FALSE(Export("/scenes/Mars.sky").has_value());
    EXPECT_EQ(settings.BitmapSize, before.BitmapSize);
    EXPECT_EQ(settings.BitmapPath, before.BitmapPath);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SaveAsBitmapTest, HeaderTextIsTheComplementOfTheBackground) {
    for (const TColor background : {clBlack, clWhite}) {
        engine.BgColor = background;
        AnswerOk(QStringLiteral("header.png"), 400);
        const auto file = Export();
        ASSERT_TRUE(file.has_value());
        const QImage image = QImage(QString::fromStdString(*file)).convertToFormat(QImage::Format_RGB32);
        // The date line starts at (16, 12): its box holds text pixels of the complement colour.
        const QRgb text = background == clBlack ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        int found = 0;
        for (int y = 12; y < 24; ++y) {
            for (int x = 16; x < 120; ++x) found += image.pixel(x, y) == text ? 1 : 0;
        }
        EXPECT_GT(found, 20) << background;
    }
}

TEST_F(SaveAsBitmapTest, AFileThatCannotBeWrittenIsAnErrorAndItsFolderIsNotRemembered) {
    const std::string before = settings.BitmapPath;
    AnswerOk(QString::fromStdString((folder / "missing" / "x.png").string()), 100);
    try {
        Export();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Error Opening File ", 0), 0u) << e.what();
    }
    EXPECT_EQ(settings.BitmapPath, before) << "only folders written to are proposed again";
    EXPECT_EQ(settings.BitmapSize, 100) << "the size chosen is kept";
}

}  // namespace
}  // namespace kestrane
