// The printed page's layout and painting, on a recording canvas.

#include <gtest/gtest.h>

#include "app/HeaderLines.h"
#include "app/PrintPage.h"
#include "engine/RecordingCanvas.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

TEST(PrintLayoutTest, SquareAndPlaceFollowThePage) {
    struct TCase {
        int Width, Height;
        TPrintLayout Expected;
    };
    const TCase cases[] = {
        {4960, 7016, {3968, 2, 496, 397, 655, 516}},  // A4 at 600 dpi
        {7016, 4960, {3968, 2, 496, 397, 655, 516}},  // landscape: the shorter side counts
        {4000, 6000, {3200, 1, 400, 320, 528, 416}},  // 3200 is still marker size 1
        {4002, 6000, {3202, 2, 400, 320, 528, 416}},  // S = 3201.6 rounds up; 400.25 down
        {4005, 5000, {3204, 2, 400, 320, 528, 416}},  // 3204 / 8 = 400.5 rounds to the even 400
        {4006, 5000, {3205, 2, 401, 320, 529, 416}},  // 320.5 to the even 320; 128.2 and 96.15
        {0, 100, {0, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintLayout(c.Width, c.Height), c.Expected) << c.Width << " x " << c.Height;
    }
}

TEST(PrintLayoutTest, ColourChoices) {
    EXPECT_EQ(ColorSchemeOf(TPrintColors::BlackOnWhite), 0);
    EXPECT_EQ(ColorSchemeOf(TPrintColors::WhiteOnBlack), 1);
    EXPECT_EQ(ColorSchemeOf(TPrintColors::Color), 2);
    EXPECT_EQ(ColorSchemeOf(TPrintColors::ColorWhiteBackground), 3);
    // The header stands out against the page: in "Color" the document's background.
    for (const TColor bg : {clBlack, clWhite}) {
        EXPECT_EQ(HeaderColorOf(TPrintColors::WhiteOnBlack, bg), clWhite);
        EXPECT_EQ(HeaderColorOf(TPrintColors::BlackOnWhite, bg), clBlack);
        EXPECT_EQ(HeaderColorOf(TPrintColors::ColorWhiteBackground, bg), clBlack);
    }
    EXPECT_EQ(HeaderColorOf(TPrintColors::Color, clBlack), clWhite);
    EXPECT_EQ(HeaderColorOf(TPrintColors::Color, 0xF0F0F0), clBlack);
    EXPECT_FALSE(NeedsColorPrinter(TPrintColors::BlackOnWhite));
    EXPECT_FALSE(NeedsColorPrinter(TPrintColors::WhiteOnBlack));
    EXPECT_TRUE(NeedsColorPrinter(TPrintColors::Color));
    EXPECT_TRUE(NeedsColorPrinter(TPrintColors::ColorWhiteBackground));
}

TEST(PrintLayoutTest, MediumResolution) {
    EXPECT_EQ(MediumResolution({1200, 300, 600}), 600);
    EXPECT_EQ(MediumResolution({300, 600}), 300);
    EXPECT_EQ(MediumResolution({600, 600, 0}), 600);
    EXPECT_EQ(MediumResolution({}), 0);
}

TEST(PrintPageTest, PictureAndHeaderSitAtTheirPlaces) {
    TSolarSystem engine;
    const TDateRec date = testing::Date(2003, 1, 5, 9, 5);
    engine.SetDate(date);
    engine.SetPlane(TPlane::XY);
    TRecordingCanvas canvas;
    const TPrintLayout layout = PaintPrintPage(canvas, engine, 4960, 7016, TPrintColors::WhiteOnBlack, date);
    EXPECT_EQ(layout.Side, 3968);

    const auto clips = canvas.OpsOfKind(TCanvasOpKind::Clip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().A, 496);
    EXPECT_EQ(clips.front().B, 397);
    EXPECT_EQ(clips.front().C, 496 + 3968);
    EXPECT_EQ(clips.front().D, 397 + 3968);
    EXPECT_EQ(engine.MarkerSize(), 2);
    EXPECT_EQ(engine.ColorScheme(), 1);

    const TCanvasOp* dateLine = canvas.FindText(HeaderDateLine(date));
    ASSERT_NE(dateLine, nullptr);
    EXPECT_EQ(dateLine->A, 655);
    EXPECT_EQ(dateLine->B, 516);
    EXPECT_EQ(dateLine->FontColor, clWhite);
    EXPECT_EQ(dateLine->BrushStyle, TBrushStyle::Clear);
    const TCanvasOp* planeLine = canvas.FindText("X-Y-plane, centered to Sun");
    ASSERT_NE(planeLine, nullptr);
    EXPECT_EQ(planeLine->A, 655);
    EXPECT_EQ(planeLine->B, 516 + TRecordingCanvas::TextHeightPixels);
    // The header comes last, over the picture.
    EXPECT_EQ(&canvas.Ops().back(), planeLine);

    // In "Color" on the document's black background the header and a black
    // planet are white; in "Color (white background)" a white planet is drawn
    // black.
    engine.Planet(3)->Color = clWhite;
    engine.Planet(4)->Color = engine.BgColor;
    for (const TPrintColors colors : {TPrintColors::Color, TPrintColors::ColorWhiteBackground}) {
        TRecordingCanvas page;
        PaintPrintPage(page, engine, 4960, 7016, colors, date);
        ASSERT_NE(page.FindText(HeaderDateLine(date)), nullptr);
        const TColor background = colors == TPrintColors::Color ? engine.BgColor : clWhite;
        EXPECT_NE(page.FindText(HeaderDateLine(date))->FontColor, background);
        bool ellipses = false;
        for (const TCanvasOp& op : page.Ops()) {
            ellipses = ellipses || op.Kind == TCanvasOpKind::Ellipse;
            if (op.Kind == TCanvasOpKind::Ellipse || op.Kind == TCanvasOpKind::LineTo) {
                EXPECT_NE(op.PenColor, background) << "something drawn in the page's own colour";
            }
        }
        EXPECT_TRUE(ellipses);
    }

    // The page's canvas dies after printing: the engine must not paint on it again.
    canvas.Clear();
    engine.Redraw();
    EXPECT_TRUE(canvas.Ops().empty());
}

}  // namespace
}  // namespace kestrane
