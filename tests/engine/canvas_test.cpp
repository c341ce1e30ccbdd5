// Colours by scheme, DarkenColor, the recording canvas, the QPainter canvas
// and the image files it feeds.

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "engine/ColorScheme.h"
#include "engine/RecordingCanvas.h"
#include "engine/qt/ImageFiles.h"
#include "engine/qt/QPainterCanvas.h"
#include "foundation/Errors.h"

namespace kestrane {
namespace {

// Checks the drawing layer from colour arithmetic up to finished image files. Plain functions
// choose and darken colours by scheme; a recording canvas logs drawing calls with the pen, brush
// and font state of the moment; a painter canvas puts the same calls into a QImage, whose pixels
// are then read back. Colours are numbers with red in the lowest byte, so 0x0000FF is red
// throughout. The Qt tests share one application object, created before the first of them. The
// file tests write a tiny image and inspect the stored bytes or chunks.
TEST(ColorSchemeTest, DarkenColor) {
    // Each channel is scaled by the percentage and rounded down: 255 * 50 / 100 gives 127, which
    // is 0x7F.
    EXPECT_EQ(DarkenColor(0xFFFFFF, 50), 0x7F7F7F);
    EXPECT_EQ(DarkenColor(0x0080FF, 50), 0x00407F);
    EXPECT_EQ(DarkenColor(0x000000, 50), 0x000000);
    EXPECT_EQ(DarkenColor(0x7F000001, 100), 0x000001);  // top byte dropped
    // 128 * 300 / 100 would be 384, which does not fit in a byte. Without the cap it would spill
    // into the next channel.
    EXPECT_EQ(DarkenColor(0x808080, 300), 0xFFFFFF);    // capped at 255
}

TEST(ColorSchemeTest, ColoursPerScheme) {
    const TColor own = 0x0080FF, bg = 0x102030, grid = 0x505050;
    // Scheme 0 draws black on white, 1 white on black, and 2 uses the document's own colours.
    // Scheme 3 has a white page but keeps the own colours of grid and elements, and darkens
    // decorations to half.
    EXPECT_EQ(SchemeBackground(0, bg), clWhite);
    EXPECT_EQ(SchemeBackground(1, bg), clBlack);
    EXPECT_EQ(SchemeBackground(2, bg), bg);
    EXPECT_EQ(SchemeBackground(3, bg), clWhite);
    EXPECT_EQ(SchemeGrid(0, grid), clBlack);
    EXPECT_EQ(SchemeGrid(1, grid), clWhite);
    EXPECT_EQ(SchemeGrid(3, grid), grid);
    EXPECT_EQ(SchemeElement(0, own), clBlack);
    EXPECT_EQ(SchemeElement(1, own), clWhite);
    EXPECT_EQ(SchemeElement(2, own), own);
    EXPECT_EQ(SchemeDecoration(1, own), clWhite);
    EXPECT_EQ(SchemeDecoration(3, own), DarkenColor(own, 50));
    EXPECT_EQ(ComplementColor(0x000000), 0xFFFFFF);
    EXPECT_EQ(ComplementColor(0xFFFFFF), 0x000000);
    // Each channel is taken from 255: 0x10 becomes 0xEF, 0x20 becomes 0xDF and 0x30 becomes 0xCF.
    EXPECT_EQ(ComplementColor(0x102030), 0xEFDFCF);
}

TEST(ColorSchemeTest, OnAWhitePageWhiteElementsAndGridsAreDrawnInAContrastingColour) {
    for (const auto& [background, contrast] :
         {std::pair{clBlack, clWhite}, std::pair{clWhite, clBlack}, std::pair{TColor{0x00FFFF}, clBlack},
          std::pair{TColor{0x800000}, clWhite}, std::pair{TColor{0x808080}, clBlack}}) {
        // Only black or white is ever expected. Middle grey counts as light and gets black;
        // 0x00FFFF is yellow and gets black, while 0x800000 is a dark blue and gets white.
        EXPECT_EQ(ContrastingColor(background), contrast) << std::hex << background;
        // A colour is replaced only when it would vanish against the background; here it equals
        // the background itself.
        EXPECT_EQ(VisibleOn(background, background), contrast);
        EXPECT_EQ(VisibleOn(0x0080FF, background), 0x0080FF) << "other colours stay";
    }
    // Scheme 3 always has a white page, so white has to be swapped there. Scheme 2 may have any
    // background and leaves it alone.
    EXPECT_EQ(SchemeElement(3, clWhite), clBlack);
    EXPECT_EQ(SchemeGrid(3, clWhite), clBlack);
    EXPECT_EQ(SchemeElement(3, 0x0080FF), 0x0080FF);
    EXPECT_EQ(SchemeElement(2, clWhite), clWhite) << "the document's own colours stay its own";
}

TEST(RecordingCanvasTest, LogsPrimitivesWithTheirState) {
    TRecordingCanvas canvas;
    canvas.SetPenColor(0x0000FF);
    canvas.SetPenWidth(2);
    canvas.SetBrushStyle(TBrushStyle::Clear);
    canvas.SetFontColor(0x00FF00);
    canvas.Rectangle(1, 2, 3, 4);
    canvas.TextOut(5, 6, "Mars");
    canvas.SetPixel(7, 8, 0x123456);
    // Seven setters and drawing calls give three entries: setters only change the state, which
    // each drawing call then copies into its own entry.
    ASSERT_EQ(canvas.Ops().size(), 3u);
    EXPECT_EQ(canvas.Ops()[0].PenColor, 0x0000FF);
    EXPECT_EQ(canvas.Ops()[0].PenWidth, 2);
    EXPECT_EQ(canvas.Ops()[1].FontColor, 0x00FF00);
    EXPECT_EQ(canvas.Ops()[1].BrushStyle, TBrushStyle::Clear);
    EXPECT_EQ(canvas.Ops()[2].PixelColor, 0x123456);
    // The degree sign takes two bytes in UTF-8, so this text has three bytes but two characters.
    // The width must count characters.
    EXPECT_EQ(canvas.TextWidth("1°"), 2 * TRecordingCanvas::CharWidthPixels);
}

class QtCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so
        // these have to be static and not locals that end with this function.
        static int argc = 1;
        static char name[] = "canvas_test";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, hence the check. Fonts and the palette
        // used below need it to exist.
        if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
    }
    static inline QGuiApplication* app_ = nullptr;

    static std::string TempFile(const std::string& name) {
        return (std::filesystem::temp_directory_path() / ("kx_canvas_test_" + name)).string();
    }
};

TEST_F(QtCanvasTest, ColoursAreBGR) {
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    // System colours are not fixed values: they are looked up in the application's current
    // palette, so the test compares with that palette.
    EXPECT_EQ(ToQColor(clWindow), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(ToQColor(SystemColorBase | 40), QColor(Qt::black));  // an unmapped system colour
}

TEST_F(QtCanvasTest, PrimitivesReachTheImageWithinTheClip) {
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read and before the image goes
        // away.
        QPainter painter(&image);
        TQPainterCanvas canvas(painter, image);
        canvas.SetClipRect(0, 0, 40, 40);
        canvas.SetBrushColor(0x000000);
        canvas.FillRect(0, 0, 50, 50);
        canvas.SetPixel(10, 10, 0x0000FF);
        canvas.SetPixel(45, 45, 0x0000FF);  // outside the clip
        // Without a pen the ellipse has no outline, so the check of its right edge below sees the
        // filled shape alone.
        canvas.SetPenStyle(TPenStyle::Clear);
        canvas.SetBrushColor(0x00FF00);
        canvas.Ellipse(20, 20, 25, 25);
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(45, 45), QColor(Qt::white));
    // The clip's right and bottom edges are exclusive: with a clip to 40, column and row 39 are
    // the last ones the larger FillRect reaches.
    EXPECT_EQ(image.pixelColor(39, 39), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(22, 22), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(25, 22), QColor(Qt::black));  // right edge excluded
}

// On a screen of device-pixel ratio 2 the engine draws in canvas pixels and
// each of its pixels covers 2 x 2 pixels of the image, where the painter puts
// the other shapes too.
TEST_F(QtCanvasTest, PixelsOfAHighDensityImageCoverTheirWholeSquare) {
    QImage image(100, 100, QImage::Format_RGB32);
    // The ratio has to be set before the painter is made, since the painter takes its scale from
    // the image. The 100 x 100 image then measures 50 x 50 canvas pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        TQPainterCanvas canvas(painter, image);
        canvas.SetClipRect(0, 0, 40, 40);
        canvas.SetPixel(10, 5, 0x0000FF);
        canvas.SetPixel(45, 5, 0x0000FF);   // outside the clip
        canvas.SetPixel(49, 49, 0x0000FF);  // outside the clip, inside the image
        const std::vector<TScreenPoint> batch{{12, 5}};
        canvas.SetPixels(batch, 0x0000FF);
        TPixelRaster raster;
        EXPECT_FALSE(canvas.PixelRaster(0x0000FF, raster)) << "one canvas pixel is no pixel of memory here";
        canvas.SetPenColor(0x00FF00);
        canvas.MoveTo(0, 30);
        canvas.LineTo(39, 30);
    }
    for (const QPoint p :
         {QPoint(20, 10), QPoint(21, 10), QPoint(20, 11), QPoint(21, 11), QPoint(24, 10), QPoint(25, 11)}) {
        // Canvas pixel (10, 5) covers columns 20 and 21 of rows 10 and 11, and the batched (12, 5)
        // covers columns 24 and 25. Column 22, between them, must stay black.
        EXPECT_EQ(image.pixelColor(p), QColor(255, 0, 0)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(image.pixelColor(22, 10), QColor(Qt::black));
    // (45, 5) would land at (90, 10) and (49, 49) at (98, 98). Both lie within the image, so only
    // the clip keeps them black.
    EXPECT_EQ(image.pixelColor(90, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(98, 98), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(40, 60), QColor(0, 255, 0));  // the line, scaled by the painter
}

TEST_F(QtCanvasTest, BatchOfPixelsAndLentMemoryKeepToTheClip) {
    // Two points well inside, one in the last column of the clip, one in the first column beyond
    // it, one left of the image and one below it.
    const std::vector<TScreenPoint> points{{1, 1}, {10, 10}, {39, 5}, {40, 5}, {-1, 3}, {5, 60}};
    // The canvas with the image's memory, and one with the painter alone.
    QImage direct(50, 50, QImage::Format_RGB32), painted(50, 50, QImage::Format_RGB32);
    for (QImage* image : {&direct, &painted}) {
        image->fill(Qt::white);
        QPainter painter(image);
        // Only the canvas that was given the image can lend its memory. The other one has to draw
        // each point through the painter, yet both must leave the same pixels.
        TQPainterCanvas memory(painter, *image), painterOnly(painter);
        TCanvas& canvas = image == &direct ? static_cast<TCanvas&>(memory) : painterOnly;
        canvas.SetClipRect(0, 0, 40, 40);
        canvas.SetPixels(points, 0x0000FF);
        TPixelRaster raster;
        EXPECT_EQ(canvas.PixelRaster(0x00FF00, raster), image == &direct);
        if (image != &direct) continue;
        EXPECT_EQ(raster.Left, 0);
        EXPECT_EQ(raster.Top, 0);
        EXPECT_EQ(raster.Right, 40);
        EXPECT_EQ(raster.Bottom, 40);
        // The stride counts elements of Bits, not bytes, so the index is row * stride + column:
        // this is row 20, column 30. Whoever writes here must keep within the raster's bounds,
        // because nothing clips a direct write. Value is the colour already in the image's own
        // format.
        raster.Bits[20 * raster.Stride + 30] = raster.Value;
    }
    for (const QImage* image : {&direct, &painted}) {
        EXPECT_EQ(image->pixelColor(1, 1), QColor(255, 0, 0));
        EXPECT_EQ(image->pixelColor(10, 10), QColor(255, 0, 0));
        EXPECT_EQ(image->pixelColor(39, 5), QColor(255, 0, 0));
        EXPECT_EQ(image->pixelColor(40, 5), QColor(Qt::white));  // beyond the clip
    }
    EXPECT_EQ(direct.pixelColor(30, 20), QColor(0, 255, 0));

    TRecordingCanvas recording;
    recording.SetPixels(points, 0x123456);
    const auto pixels = recording.OpsOfKind(TCanvasOpKind::Pixel);
    // The recording canvas has no clip here and logs all six points, even those outside the image.
    // It has no memory to lend either.
    ASSERT_EQ(pixels.size(), points.size());
    EXPECT_EQ(pixels[2].A, 39);
    EXPECT_EQ(pixels[2].PixelColor, 0x123456);
    TPixelRaster none;
    EXPECT_FALSE(recording.PixelRaster(0x123456, none));
}

TEST_F(QtCanvasTest, HeadlessFontIsLiberationSans) {
    const QFont font = HeadlessFont();
    EXPECT_TRUE(QFontInfo(font).family().contains(QStringLiteral("Liberation Sans")));
    QImage image(100, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    TQPainterCanvas canvas(painter, image);
    EXPECT_GT(canvas.TextHeight("0"), 8);
    EXPECT_LT(canvas.TextHeight("0"), 16);
    EXPECT_GT(canvas.TextWidth("Saturn"), canvas.TextWidth("Sun"));
}

// The pixels differ from one another, so swapped channels or rows show up in the files. (1, 2, 3)
// gives each channel its own value, and a width of three makes a BMP row of 9 bytes, which needs
// padding.
QImage SampleImage() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, QColor(255, 0, 0));
    image.setPixelColor(1, 0, QColor(0, 255, 0));
    image.setPixelColor(2, 0, QColor(0, 0, 255));
    image.setPixelColor(0, 1, QColor(1, 2, 3));
    image.setPixelColor(1, 1, QColor(255, 255, 255));
    image.setPixelColor(2, 1, QColor(0, 0, 0));
    return image;
}

TEST_F(QtCanvasTest, PngIsRgb8WithSoftwareChunk) {
    const std::string file = TempFile("sample.png");
    WritePngFile(file, SampleImage());

    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    // The file is read with libpng itself, without transformations, so the checks see the depth,
    // colour type and row bytes as they were stored.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    EXPECT_EQ(png_get_image_width(png, info), 3u);
    EXPECT_EQ(png_get_image_height(png, info), 2u);
    EXPECT_EQ(png_get_bit_depth(png, info), 8);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png_get_interlace_type(png, info), PNG_INTERLACE_NONE);
    // The text entries belong to `info` and are valid only until the structures are destroyed
    // below.
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(texts[0].key, "Software");
    EXPECT_EQ(texts[0].compression, PNG_TEXT_COMPRESSION_NONE);
    EXPECT_EQ(std::string(texts[0].text), ImageSoftwareText());
    png_bytepp rows = png_get_rows(png, info);
    EXPECT_EQ(rows[0][0], 255);  // red first
    EXPECT_EQ(rows[0][8], 255);  // third pixel blue
    EXPECT_EQ(rows[1][0], 1);
    EXPECT_EQ(rows[1][2], 3);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    std::filesystem::remove(file);
}

TEST_F(QtCanvasTest, BmpIs24BitBottomUpPadded) {
    const std::string file = TempFile("sample.BMP");
    WriteImageFile(file, SampleImage());  // extension in capitals still writes a BMP
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first argument keep the compiler from reading this line as
    // a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The two headers take 14 + 40 = 54 bytes, and rows are padded to a multiple of four, so the
    // file has 54 + 24 = 78 bytes.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // two rows of 9 bytes padded to 12
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    // First stored row is the bottom row: (1, 2, 3) as blue, green, red.
    EXPECT_EQ(bytes[54], 3);
    EXPECT_EQ(bytes[55], 2);
    EXPECT_EQ(bytes[56], 1);
    // Second stored row is the top row: red pixel as 0, 0, 255.
    EXPECT_EQ(bytes[66], 0);
    // The second stored row starts at 54 + 12 = 66, so the red of its first pixel is the third
    // byte, at 68.
    EXPECT_EQ(bytes[68], 255);
    std::filesystem::remove(file);
}

TEST_F(QtCanvasTest, WriteFailures) {
    const std::string missing = "/nonexistent-folder/x.png";
    try {
        WritePngFile(missing, SampleImage());
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The folder does not exist, so opening fails before anything is written. The message has
        // to carry the whole path.
        EXPECT_EQ(std::string(e.what()), "Error Opening File " + missing + "!");
    }
    EXPECT_THROW(WriteImageFile(TempFile("x.gif"), SampleImage()), Exception);
    EXPECT_TRUE(HasImageExtension("a/b.PNG"));
    // The dot here belongs to the folder, not to the file name, so it does not count as an
    // extension.
    EXPECT_FALSE(HasImageExtension("a.png/b"));
}

}  // namespace
}  // namespace kestrane
