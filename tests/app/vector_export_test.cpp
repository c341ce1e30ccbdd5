// SVG and PDF pictures: the same scene as the raster picture, as other
// programs render them (rsvg-convert, pdftoppm), texts kept as texts, and the
// dots of a whole catalogue merged into a file of sensible size.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QXmlStreamReader>

#include "app/HeadlessCommand.h"
#include "app/ImageExport.h"
#include "engine/qt/QPainterCanvas.h"
#include "tests/support/PictureComparison.h"
#include "tests/support/TempFolder.h"

namespace kestrane {
namespace {

using testing::RunTool;
using testing::ShareBeyondAntiAliasing;
using testing::TTempFolder;

class VectorExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "vector_export_test";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
    }

    int Render(const std::string& file, std::vector<std::string> scene, const std::string& size = "400") {
        std::vector<std::string> args{"--render", file, "--size", size};
        args.insert(args.end(), scene.begin(), scene.end());
        std::ostringstream out;
        err.str("");
        return RunHeadlessCommand(args, out, err);
    }

    TTempFolder folder{"vector-export"};
    std::ostringstream err;
};

// Scenes with every kind of mark: discs, orbits of dots, lines, arcs, texts;
// sizes of pictures, one of whose millimetres Qt rounds up.
const std::vector<std::pair<std::string, std::vector<std::string>>> Scenes{
    {"400", {"--date", "2003/1/5", "--time", "9:05", "--apsides", "--nodes"}},
    {"333", {"--jd", "2451545", "--dim", "40", "--rotx", "60", "--rotz", "30", "--perpendiculars", "--apsides"}},
    {"450", {"--jd", "2451545", "--center", "Saturn", "--dim", "0.012", "--plane", "xy", "--grid", "radial"}},
};

TEST_F(VectorExportTest, SvgAndPdfRenderLikeTheRasterPicture) {
    for (std::size_t k = 0; k < Scenes.size(); ++k) {
        SCOPED_TRACE(k);
        const std::string png = folder.File("scene.png"), svg = folder.File("scene.svg"),
                          pdf = folder.File("scene.pdf");
        const auto& [size, scene] = Scenes[k];
        ASSERT_EQ(Render(png, scene, size), 0) << err.str();
        ASSERT_EQ(Render(svg, scene, size), 0) << err.str();
        ASSERT_EQ(Render(pdf, scene, size), 0) << err.str();
        const QImage raster(QString::fromStdString(png));

        const QString fromSvg = QString::fromStdString(folder.File("svg.png"));
        ASSERT_EQ(RunTool("rsvg-convert", {QString::fromStdString(svg), "-o", fromSvg}), 0);
        const QImage svgImage(fromSvg);
        ASSERT_EQ(svgImage.size(), raster.size());
        EXPECT_LT(ShareBeyondAntiAliasing(raster, svgImage, 40), 0.2) << "svg";

        const QString pdfStem = QString::fromStdString(folder.File("pdf"));
        ASSERT_EQ(RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf), pdfStem}), 0);
        const QImage pdfImage(pdfStem + ".png");
        ASSERT_EQ(pdfImage.size(), raster.size());
        EXPECT_LT(ShareBeyondAntiAliasing(raster, pdfImage, 40), 0.2) << "pdf";
    }
}

TEST_F(VectorExportTest, AnotherSceneDiffersBeyondAntiAliasing) {
    // The measure above does tell scenes apart: another date moves the planets.
    const std::string png = folder.File("a.png"), svg = folder.File("b.svg");
    ASSERT_EQ(Render(png, {"--date", "2003/1/5"}), 0) << err.str();
    ASSERT_EQ(Render(svg, {"--date", "2003/7/5"}), 0) << err.str();
    const QString fromSvg = QString::fromStdString(folder.File("b.png"));
    ASSERT_EQ(RunTool("rsvg-convert", {QString::fromStdString(svg), "-o", fromSvg}), 0);
    EXPECT_GT(ShareBeyondAntiAliasing(QImage(QString::fromStdString(png)), QImage(fromSvg), 40), 0.25);
}

TEST_F(VectorExportTest, SvgIsValidXmlWithTextsAndPaths) {
    const std::string svg = folder.File("scene.svg");
    ASSERT_EQ(Render(svg, {"--date", "2003/1/5", "--time", "9:05", "--apsides"}), 0) << err.str();
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<std::string> texts;
    int paths = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"text") texts.push_back(xml.readElementText().simplified().toStdString());
        if (xml.name() == u"path" || xml.name() == u"polyline") ++paths;
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2003/01/05 - 09:05UT (JD 2452644.878)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3D-plot, centered to Sun"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Mars"), texts.end());
    EXPECT_GT(paths, 20);  // grid lines, orbits, apsis marks
}

TEST_F(VectorExportTest, PdfKeepsItsTextsAsText) {
    const std::string pdf = folder.File("scene.pdf");
    ASSERT_EQ(Render(pdf, {"--date", "2003/1/5", "--time", "9:05"}), 0) << err.str();
    QByteArray text;
    ASSERT_EQ(RunTool("pdftotext", {QString::fromStdString(pdf), "-"}, &text), 0);
    EXPECT_TRUE(text.contains("2003/01/05 - 09:05UT (JD 2452644.878)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Mars"));
}

TEST_F(VectorExportTest, MillionsOfDotsStayASensibleSize) {
    // 1.5 million catalogue dots of one colour in one call, as the all-bodies
    // view draws them, on a picture large enough to hold them nearly all apart.
    constexpr int Side = 2000;
    std::vector<TScreenPoint> dots(1'500'000);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, Side - 1);
    for (TScreenPoint& p : dots) p = {coordinate(random), coordinate(random)};

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;  // writes the file's end when it goes
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(Side, Side));
        svg.setViewBox(QRect(0, 0, Side, Side));
        svg.setResolution(96);
        QPainter painter(&svg);
        TQPainterCanvas canvas(painter);
        canvas.SetPixels(dots, 0x00FFFF);
    }
    EXPECT_LE(bytes.size(), 60 << 20);
    // Runs of dots in paths of 65536, each small enough for XML readers.
    EXPECT_GE(bytes.count("<path"), 10);
    EXPECT_LE(bytes.count("<path"), 23);

    // Every dot stays: rendered again, the picture lights the same pixels.
    const std::string file = folder.File("dots.svg");
    QFile out(QString::fromStdString(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const QString png = QString::fromStdString(folder.File("dots.png"));
    // librsvg reads files beyond 10 MB only when asked to.
    ASSERT_EQ(
        RunTool("rsvg-convert", {"--unlimited", "-w", "2000", "-h", "2000", QString::fromStdString(file), "-o", png}),
        0);
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(Side, Side));
    for (std::size_t i = 0; i < dots.size(); i += 9973) {
        EXPECT_EQ(image.pixelColor(dots[i].X, dots[i].Y), QColor(255, 255, 0)) << dots[i].X << "," << dots[i].Y;
    }
}

TEST_F(VectorExportTest, FailedWriteLeavesNothing) {
    // A folder that does not exist, and a target that is a folder.
    EXPECT_EQ(Render(folder.File("missing/scene.svg"), {}), 1);
    EXPECT_NE(err.str().find("Could not create file"), std::string::npos) << err.str();
    std::filesystem::create_directory(folder.File("taken.pdf"));
    EXPECT_EQ(Render(folder.File("taken.pdf"), {}), 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path)) left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{folder.File("taken.pdf")});
}

}  // namespace
}  // namespace kestrane
