// The engine's state, setters and computation, and its drawing on the
// recording canvas: the edge cases of the scene that matter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/ColorScheme.h"
#include "engine/RecordingCanvas.h"
#include "engine/SolarSystem.h"
#include "foundation/Matrices.h"
#include "foundation/TaggedValues.h"
#include "model/ElementsAge.h"
#include "model/SpacecraftFile.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::Date;

// Each test gets its own engine and recording canvas, so settings changed in one test never reach
// another. A test sets the engine up, calls Paint and then counts or looks up the recorded
// operations by kind, colour and text. Bodies under test are given colours of their own, since
// colour is what tells their operations from the rest of the scene.
class SolarSystemTest : public ::testing::Test {
protected:
    // The date lies within 1950..2050, the years for which CanShowObjects is true; a newly built
    // engine reports false until a date is set. The tests of apsis dates also count on this day.
    SolarSystemTest() { engine.SetDate(Date(2003, 1, 5)); }

    // Paints the whole scene into a fresh recording.
    TRecordingCanvas& Paint(int scheme = 2, int marker = 0) {
        // Paintings do not add up: the recording is emptied first, so each count belongs to one
        // call. Anything FindText returned must therefore be read before the next Paint. The
        // defaults are colour scheme 2 on a 500 x 500 picture with the smallest markers.
        canvas.Clear();
        engine.Paint(&canvas, 0, 0, 500, 500, scheme, marker);
        return canvas;
    }

    // Keeps only what the test looks at.
    void HideAllBodies() {
        // Minor bodies, spacecraft, user-defined lines and the ShowOrbits switch are left as they
        // are, so a test can add a body and be sure that the discs and pixels it finds are that
        // body's.
        for (int i = 0; i < PlanetCount; ++i) engine.Planet(i)->Visible = false;
        engine.ShowSun = false;
        engine.GridMode = 0;
    }

    // Counts pixel operations, not distinct places: two points that fall on the same pixel count
    // twice, and a point drawn with a larger marker counts once for each of its pixels.
    int CountPixels(TColor color) const {
        const auto pixels = canvas.OpsOfKind(TCanvasOpKind::Pixel);
        return static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [&](const TCanvasOp& op) { return op.PixelColor == color; }));
    }
    // One LineTo is one segment, so a polyline or a dashed ring adds as many to the count as it
    // has segments. The colour compared is that of the pen.
    int CountLinesInColor(TColor color) const {
        const auto lines = canvas.OpsOfKind(TCanvasOpKind::LineTo);
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const TCanvasOp& op) { return op.PenColor == color; }));
    }
    // The brush must be solid as well as of the right colour; an ellipse with another brush style
    // is not taken for a body's dot.
    bool HasDiscInColor(TColor color) const {
        for (const auto& op : canvas.OpsOfKind(TCanvasOpKind::Ellipse)) {
            if (op.BrushStyle == TBrushStyle::Solid && op.BrushColor == color) return true;
        }
        return false;
    }

    TSolarSystem engine;
    TRecordingCanvas canvas;
};

// Uses an engine of its own, because the fixture's constructor has already set a date on the
// shared one.
TEST_F(SolarSystemTest, ConstructionDefaults) {
    TSolarSystem fresh;
    EXPECT_FALSE(fresh.CanShowObjects());  // not derived from the date at construction
    EXPECT_EQ(fresh.Width(), 500);
    EXPECT_EQ(fresh.Dim(), 2.0L);
    EXPECT_EQ(fresh.GridStep(), 0.5L);
    EXPECT_EQ(fresh.CenterObject(), 9);
    EXPECT_EQ(fresh.Plane(), TPlane::D3);
    // The default rotation is a quarter of pi, 45 degrees in radians.
    EXPECT_NEAR(static_cast<double>(fresh.RotX()), 0.7853981633974483, 1e-12);
    EXPECT_EQ(fresh.GridMode, 2);
    ASSERT_EQ(fresh.PlanetsList.Count(), 9u);
    // Satellites per planet index. Index 0 is the Earth with one, then Jupiter (4) has four,
    // Saturn (5) twelve and Uranus (6) five; the other planets have none here.
    const std::size_t satellites[] = {1, 0, 0, 0, 4, 12, 5, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(fresh.Planet(i)->Id, i);
        EXPECT_EQ(fresh.Planet(i)->Color, DefaultObjectColor(i));
        EXPECT_EQ(fresh.Planet(i)->Satellites.Count(), satellites[i]) << "planet " << i;
    }
    EXPECT_EQ(fresh.Planet(0)->Satellites[0].Id, 13);
    EXPECT_EQ(fresh.Planet(5)->Satellites[11].Id, 167);
    EXPECT_EQ(fresh.Planet(5)->Satellites[0].Color, 0x008080);
}

// The contrast ratio of two colours ($00BBGGRR) as the Web Content
// Accessibility Guidelines define it: 1 for equal colours, 21 for black on white.
double ContrastRatio(TColor a, TColor b) {
    // Turns each channel from its gamma-coded byte into linear light and adds the three by weight.
    // In $00BBGGRR the low byte is red, so it takes 0.2126, the middle byte green and the high
    // byte blue.
    const auto luminance = [](TColor c) {
        const auto channel = [](unsigned value) {
            const double v = value / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. White
    // on black gives (1 + 0.05) / (0 + 0.05) = 21, and the 0.05 also keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(SolarSystemTest, TheEarthsLabelAndTheAxesAreLegibleOnTheDefaultBackground) {
    TSolarSystem fresh;
    // At least the 4.5 the guidelines ask of text.
    EXPECT_GE(ContrastRatio(fresh.Planet(0)->Color, fresh.BgColor), 4.5);
    EXPECT_GE(ContrastRatio(fresh.AxesColor, fresh.BgColor), 4.5);
    // The other planets need only 3.0, a lower bar than the 4.5 asked of the Earth and the axes;
    // the index is printed to show which colour fell short.
    for (int i = 0; i < PlanetCount; ++i) EXPECT_GE(ContrastRatio(fresh.Planet(i)->Color, fresh.BgColor), 3.0) << i;
}

TEST_F(SolarSystemTest, CanShowObjectsFollowsTheYear) {
    // Both end years belong to the range: 1950 and 2050 are shown, the years next to them are not.
    const std::pair<int, bool> cases[] = {{1949, false}, {1950, true}, {2050, true}, {2051, false}};
    for (const auto& [year, expected] : cases) {
        engine.SetDate(Date(year, 6, 1));
        EXPECT_EQ(engine.CanShowObjects(), expected) << year;
    }
}

// Valid centres run from 0 to 9. The calls with 10 and -1 are ignored and leave 4 in place, and 9,
// the Sun, puts the centre at the origin.
TEST_F(SolarSystemTest, CenterObjectSetter) {
    engine.SetCenterObject(4);
    EXPECT_EQ(engine.Center(), engine.Planet(4)->Position);
    engine.SetCenterObject(10);
    engine.SetCenterObject(-1);
    EXPECT_EQ(engine.CenterObject(), 4);
    engine.SetCenterObject(9);
    EXPECT_EQ(engine.Center(), TVector3{});
}

// Slots 0 to 8 are the planets and 9 is the Sun. Slot 11 recolours both the named asteroids
// already in the list and the catalogue list as a whole, slot 12 reaches the satellites, and an
// unknown slot is ignored on writing and reads as black.
TEST_F(SolarSystemTest, ObjectColorSlots) {
    TOrbitalElements el{2451545, 10, 80, 120, 2.5, 0.25, 0.1, 30};
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Ceres", el, 0x008080));
    engine.AsteroidsFullList.Add(el);
    engine.SetObjectColor(11, 0x112233);
    EXPECT_EQ(engine.AsteroidsList[0].Color, 0x112233);
    EXPECT_EQ(engine.AsteroidsFullList.Color, 0x112233);
    engine.SetObjectColor(12, 0x445566);
    EXPECT_EQ(engine.Planet(6)->Satellites[4].Color, 0x445566);
    engine.SetObjectColor(3, 0x0000AA);
    EXPECT_EQ(engine.Planet(3)->Color, 0x0000AA);
    engine.SetObjectColor(9, 0x123456);
    EXPECT_EQ(engine.GetObjectColor(9), 0x123456);
    engine.SetObjectColor(14, 0x123456);  // no such slot
    EXPECT_EQ(engine.GetObjectColor(14), clBlack);
}

// A named minor body whose elements lie more than the chosen years from the
// date is drawn halfway to the background; none is when the switch is off.
TEST_F(SolarSystemTest, BodiesWithOldElementsAreDrawnDimmer) {
    HideAllBodies();
    // Without orbits, the bodies' colours appear only in their discs and labels.
    engine.ShowOrbits = false;
    TOrbitalElements fresh{engine.JD(), 10, 80, 120, 1.2, 0.75, 0.1, 30};  // within the view
    TOrbitalElements old = fresh;
    // Five years old, so the limits tried below fall on both sides: 0 switches dimming off, 2 is
    // exceeded, and 6 is not.
    old.Epoch -= 5 * 365.25L;
    old.MeanLongitude += 150;  // elsewhere in the picture
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Fresh", fresh, 0x008080));
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Old", old, 0x008080));
    // Bodies added to a list get their positions for the date here; Paint alone is not relied on
    // to compute them.
    engine.Recalculate();
    // Halfway towards black, the background that scheme 2 paints by default.
    const TColor dimmed = DimmedColor(0x008080, clBlack);
    for (const int years : {0, 2, 6}) {
        engine.DimElementsOlderThanYears = years;
        Paint();
        // The body with elements of the current date keeps its full colour under every limit, so
        // this holds in all three rounds.
        EXPECT_TRUE(HasDiscInColor(0x008080)) << years;
        EXPECT_EQ(HasDiscInColor(dimmed), years == 2) << years;
        // The label is dimmed along with the disc. The null test comes first because FindText
        // gives null when the text was not drawn.
        EXPECT_EQ(canvas.FindText("Old") != nullptr && canvas.FindText("Old")->FontColor == dimmed, years == 2);
    }
}

TEST_F(SolarSystemTest, RedrawBeforePaintDoesNothingAndPaintNeedsACanvas) {
    TSolarSystem fresh;
    fresh.Redraw();
    // Without a canvas the call is dropped as a whole: the width stays 500 and does not become
    // 100.
    fresh.Paint(nullptr, 0, 0, 100, 100, 2, 0);
    EXPECT_EQ(fresh.Width(), 500);
    fresh.Paint(&canvas, 5, 6, 300, 200, 1, 1);
    // Empties the recording of the Paint above, so whatever is found afterwards comes from Redraw,
    // which reuses the canvas, size, scheme and marker of that Paint.
    canvas.Clear();
    fresh.Redraw();
    ASSERT_FALSE(canvas.Ops().empty());
    const TCanvasOp& clip = canvas.Ops().front();
    EXPECT_EQ(clip.Kind, TCanvasOpKind::Clip);
    // The clip covers 300 x 200 from the corner 0, 0; the offsets 5 and 6 passed to Paint do not
    // appear in it.
    EXPECT_EQ((std::array{clip.A, clip.B, clip.C, clip.D}), (std::array{0, 0, 300, 200}));
    EXPECT_EQ(fresh.ColorScheme(), 1);
    EXPECT_EQ(fresh.MarkerSize(), 1);
}

// Marker size 0 draws no frame, while 1 and 2 add exactly one black rectangle two pixels wide. The
// background is filled in all three cases.
TEST_F(SolarSystemTest, BackgroundFrameOnlyForPrintMarkers) {
    for (const int marker : {0, 1, 2}) {
        Paint(2, marker);
        const auto rects = canvas.OpsOfKind(TCanvasOpKind::Rectangle);
        if (marker == 0) {
            EXPECT_TRUE(rects.empty());
        } else {
            ASSERT_EQ(rects.size(), 1u);
            EXPECT_EQ(rects[0].PenWidth, 2);
            EXPECT_EQ(rects[0].PenColor, clBlack);
        }
        const auto fill = canvas.OpsOfKind(TCanvasOpKind::FillRect).front();
        EXPECT_EQ(fill.BrushColor, clBlack);  // the default background
    }
}

TEST_F(SolarSystemTest, RectangularGridLinesAndLabels) {
    HideAllBodies();
    engine.GridMode = 2;
    engine.SetPlane(TPlane::XY);
    engine.SetDim(2);
    Paint();
    // k = -5..4 with step 0.5: ten vertical and ten horizontal lines.
    EXPECT_EQ(CountLinesInColor(0x505050), 20);
    const TCanvasOp* label = canvas.FindText("0.5");
    ASSERT_NE(label, nullptr);
    // The picture shows 2 Dim = 4 AU across 500 pixels, hence 125 per AU. The line stands at 250 +
    // 0.5 * 125 = 312.5, taken as 312, and its label starts two pixels to the right.
    EXPECT_EQ(label->A, 312 + 2);  // 0.5 AU at 125 pixels per AU
    EXPECT_EQ(label->B, 2);
    EXPECT_TRUE(canvas.HasText("-2.5"));
    // The range of k is lopsided: -5 gives the label -2.5, but the last value, 4, gives 2.
    EXPECT_FALSE(canvas.HasText("2.5"));
}

TEST_F(SolarSystemTest, RadialGridOnlyInPlanes) {
    HideAllBodies();
    engine.GridMode = 1;
    engine.SetPlane(TPlane::XZ);
    Paint();
    const auto circles = canvas.OpsOfKind(TCanvasOpKind::Ellipse);
    ASSERT_EQ(circles.size(), 5u);  // n = 4, k = 1..5
    // The innermost circle has a radius of 0.5 AU, or 62.5 pixels taken as 62, around the middle
    // at 250. A and C are its left and right edges.
    EXPECT_EQ(circles[0].A, 250 - 62);
    EXPECT_EQ(circles[0].C, 250 + 62);
    EXPECT_TRUE(canvas.HasText("2.5"));
    // Circles have no counterpart in the spatial view, so with this grid mode nothing of the grid
    // remains there, neither lines nor labels.
    engine.SetPlane(TPlane::D3);
    Paint();
    EXPECT_TRUE(canvas.OpsOfKind(TCanvasOpKind::Ellipse).empty());
    EXPECT_TRUE(canvas.OpsOfKind(TCanvasOpKind::LineTo).empty());
    EXPECT_TRUE(canvas.Texts().empty());
}

// With everything else hidden, the lines in the grid's colour are the net's alone. It has 22 of
// them, two more than the flat grid at the same default Dim and step.
TEST_F(SolarSystemTest, NetIn3D) {
    HideAllBodies();
    engine.GridMode = 2;
    engine.SetPlane(TPlane::D3);
    Paint();
    EXPECT_EQ(CountLinesInColor(0x505050), 22);
}

// The pan moves the grids with the bodies: the rectangular grid's "0" lines
// through the centre object, the radial grid's circles around it; a new
// centre shows the picture unpanned again, and documents do not keep the pan.
TEST_F(SolarSystemTest, APanMovesTheGridsWithTheCentreObject) {
    HideAllBodies();
    engine.SetPlane(TPlane::XY);
    engine.SetDim(2);
    engine.SetCenterObject(0);
    engine.GridMode = 2;
    engine.SetPan(3.1L, -1.7L);  // the centre object lies beyond the picture's left edge
    Paint();
    // Kept until the end of the test, where the position after the pan is reset must differ from
    // it.
    const TScreenPoint centre = engine.WorldToScreen(engine.Center());
    ASSERT_LT(centre.X, 0);
    // The lines of the shown region, 1.1 .. 5.1 across and -3.7 .. 0.3 up,
    // from one step before its low end: 0.5 .. 5 and -4 .. 0.
    const TCanvasOp* across = canvas.FindText("3");
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->A, engine.View().HorizontalPixels(3) + 2);
    EXPECT_EQ(across->B, 2);
    const TCanvasOp* up = canvas.FindText("-1");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->A, 2);
    // VerticalPixels counts from the bottom edge while the canvas counts from the top, so it is
    // subtracted from the height of 500.
    EXPECT_EQ(up->B, 500 - engine.View().VerticalPixels(-1) + 2);
    for (const char* label : {"0.5", "5", "-4", "0"}) EXPECT_TRUE(canvas.HasText(label)) << label;
    // These are the labels one step beyond the last line on the right and below the lowest one: a
    // line too many at either end would show up here.
    for (const char* label : {"5.5", "-4.5"}) EXPECT_FALSE(canvas.HasText(label)) << label;
    // Ten lines from 0.5 to 5 and nine from -4 to 0, in steps of 0.5. The line at 0.5 lies left of
    // the shown region, which begins at 1.1, but is recorded and counted all the same.
    EXPECT_EQ(CountLinesInColor(0x505050), 10 + 9);
    engine.GridMode = 1;
    engine.SetPan(0.3L, 0.2L);
    Paint();
    const auto circles = canvas.OpsOfKind(TCanvasOpKind::Ellipse);
    ASSERT_GE(circles.size(), 5u);
    const TScreenPoint panned = engine.WorldToScreen(engine.Center());
    for (const auto& circle : circles) {
        // The middle of the bounding box may be one pixel off, because the edges are whole pixels
        // and the division by two drops the remainder.
        EXPECT_NEAR((circle.A + circle.C) / 2, panned.X, 1);
        EXPECT_NEAR((circle.B + circle.D) / 2, panned.Y, 1);
    }

    // Two documents are written from the same engine, differing only in the pan; equal bytes show
    // that it leaves no trace in them.
    TTaggedWriter unpanned;
    engine.SetPan(0, 0);
    engine.WriteDocument(unpanned);
    engine.SetPan(0.3L, 0.2L);
    TTaggedWriter withPan;
    engine.WriteDocument(withPan);
    EXPECT_EQ(withPan.TakeBytes(), unpanned.TakeBytes());

    // The centre is already 0, so this also shows that choosing the same object again resets the
    // pan.
    engine.SetCenterObject(0);
    EXPECT_FALSE(engine.View().IsPanned());
    EXPECT_NE(centre, engine.WorldToScreen(engine.Center()));
    EXPECT_EQ(engine.WorldToScreen(engine.Center()), (TScreenPoint{250, 250}));
}

TEST_F(SolarSystemTest, ThePannedNetIn3DStaysUnderThePicture) {
    HideAllBodies();
    engine.GridMode = 2;
    engine.SetPlane(TPlane::D3);
    engine.SetRotX(0);
    engine.SetDim(0.5L);
    // Half the picture spans Dim = 0.5 AU, so a shift of 4 AU moves the Sun eight half-widths
    // away. A net fixed around the Sun would leave the picture empty.
    engine.SetPan(4, 0);  // 8 Dim to the right: the net around the Sun is far out of the picture
    Paint();
    int inside = 0;
    for (const auto& op : canvas.OpsOfKind(TCanvasOpKind::LineTo)) {
        // Only the horizontal end of each line is tested, against the picture's width of 500.
        if (op.A >= 0 && op.A <= 500) ++inside;
    }
    EXPECT_GE(inside, 5);
}

TEST_F(SolarSystemTest, SaturnRingsOnlyAtCloseRange) {
    engine.SetCenterObject(5);
    engine.SetPlane(TPlane::XY);
    // The rings are drawn in a darkened form of the planet's colour, which is what separates their
    // lines from others.
    const TColor rings = DarkenColor(engine.Planet(5)->Color, 50);
    engine.SetDim(0.02L);
    Paint();
    EXPECT_EQ(CountLinesInColor(rings), 2 * 36 * 5);  // 36 dashes of five one-degree lines, two rings
    // 0.02 is the last Dim at which the rings were seen above; slightly farther out they vanish
    // completely.
    engine.SetDim(0.021L);
    Paint();
    EXPECT_EQ(CountLinesInColor(rings), 0);
}

TEST_F(SolarSystemTest, InnerPlanetLosesDotAndLabelFarOut) {
    engine.SetPlane(TPlane::XY);
    const TColor mercury = engine.Planet(1)->Color;
    // At 250 / 40 = 6.25 pixels per AU, Mercury, less than 0.5 AU from the Sun, is at most some
    // three pixels from it. At Dim 10 the scale is 25 pixels per AU, enough for the dot but not
    // yet for the name.
    engine.SetDim(40);
    Paint();
    EXPECT_FALSE(HasDiscInColor(mercury));
    EXPECT_EQ(CountPixels(mercury), 0);
    EXPECT_FALSE(canvas.HasText("Mercury"));
    engine.SetDim(10);
    Paint();
    EXPECT_TRUE(HasDiscInColor(mercury));
    EXPECT_FALSE(canvas.HasText("Mercury"));  // needs 2 AU from the Sun
    EXPECT_TRUE(canvas.HasText("Jupiter"));
}

TEST_F(SolarSystemTest, SatelliteCloserThanDimOver200IsNotDrawn) {
    engine.SetCenterObject(4);
    engine.SetPlane(TPlane::XY);
    // A colour nothing else in the scene is expected to use, so that the satellite's disc and
    // orbit can be counted apart.
    engine.Planet(4)->Satellites[0].Color = 0x010101;  // Io
    const Extended d = engine.Planet(4)->Satellites[0].PlanetocentricDistance();
    // The factor 1.01 puts the distance just below Dim / 200. With Dim = 4 d further down, the
    // orbit's radius is about a quarter of the half-width, some 62 pixels.
    engine.SetDim(d * 200 * 1.01L);
    Paint();
    EXPECT_FALSE(HasDiscInColor(0x010101));
    EXPECT_EQ(CountPixels(0x010101), 0);
    engine.SetDim(d * 4);
    Paint();
    EXPECT_TRUE(HasDiscInColor(0x010101));
    EXPECT_GT(CountPixels(0x010101), 80);  // its orbit
    EXPECT_TRUE(canvas.HasText("Io (J I)"));
}

TEST_F(SolarSystemTest, LineFromSunTowardsFarPluto) {
    engine.SetPlane(TPlane::XY);
    engine.SetDim(2);
    engine.DirectionList.Add(std::make_unique<TDirection>(9, 8, 0x00FF00));
    Paint();
    const auto lines = canvas.OpsOfKind(TCanvasOpKind::LineTo);
    const auto it =
        std::find_if(lines.begin(), lines.end(), [](const TCanvasOp& op) { return op.PenColor == 0x00FF00; });
    ASSERT_NE(it, lines.end());
    const TVector3 pluto = engine.Planet(8)->Position;
    const Extended len = VectorLength(pluto);
    // The line is cut off 3 AU from the Sun: Pluto's position is scaled by 3 / len, which keeps
    // its direction, and only then projected.
    const TScreenPoint end = engine.WorldToScreen(VectorScale(pluto, 3 / len));
    EXPECT_EQ(it->A, end.X);
    EXPECT_EQ(it->B, end.Y);
    EXPECT_EQ(lines.back().PenColor, 0x00FF00);  // user-defined lines come last
}

// Four reasons for leaving a line out: both ends are the same object, the second index is above 9,
// the first is below 0, or the line is switched off.
TEST_F(SolarSystemTest, LinesThatAreNeverDrawn) {
    HideAllBodies();
    engine.DirectionList.Add(std::make_unique<TDirection>(3, 3, 0x00FF00));
    engine.DirectionList.Add(std::make_unique<TDirection>(0, 10, 0x00FF00));
    engine.DirectionList.Add(std::make_unique<TDirection>(-1, 3, 0x00FF00));
    engine.DirectionList.Add(std::make_unique<TDirection>(9, 3, 0x00FF00));
    engine.DirectionList[3].Visible = false;
    Paint();
    EXPECT_EQ(CountLinesInColor(0x00FF00), 0);
}

TEST_F(SolarSystemTest, SchemeZeroIsBlackOnWhiteButLinesKeepColour) {
    engine.SetPlane(TPlane::XY);
    engine.ShowApsides = true;
    engine.ShowLineOfNodes = true;
    engine.DirectionList.Add(std::make_unique<TDirection>(9, 0, 0x00FF00));
    Paint(0, 0);
    EXPECT_EQ(canvas.OpsOfKind(TCanvasOpKind::FillRect).front().BrushColor, clWhite);
    for (const auto& op : canvas.Ops()) {
        if (op.Kind == TCanvasOpKind::Pixel) {
            EXPECT_EQ(op.PixelColor, clBlack);
        } else if (op.Kind == TCanvasOpKind::Text) {
            EXPECT_EQ(op.FontColor, clBlack) << op.Text;
        } else if (op.Kind == TCanvasOpKind::Ellipse) {
            // Discs are checked by their brush. Lines are treated differently below: any pen that
            // is not black must be the green of the user-defined line.
            EXPECT_EQ(op.BrushColor, clBlack);
        } else if (op.Kind == TCanvasOpKind::LineTo && op.PenColor != clBlack) {
            EXPECT_EQ(op.PenColor, 0x00FF00);
        }
    }
    EXPECT_EQ(CountLinesInColor(0x00FF00), 1);
}

TEST_F(SolarSystemTest, ApsisTextsEarthWithDatePlutoBare) {
    engine.SetPlane(TPlane::XY);
    engine.ShowApsides = true;
    engine.SetDim(2);
    Paint();
    // The date shown is that of the next passage. The Earth's perihelion of early January 2003 is
    // already over on 5 January, so the one of 2004 appears, while the aphelion of July 2003 is
    // still to come.
    EXPECT_TRUE(canvas.HasText("P  (2004/01/04)"));  // not earlier than 2003/01/05
    EXPECT_TRUE(canvas.HasTextStartingWith("A  (2003/07/"));
    // Wide enough to bring Pluto's apsides into the picture; they are labelled with the letter
    // alone.
    engine.SetDim(40);
    Paint();
    EXPECT_TRUE(canvas.HasText("P"));
    EXPECT_TRUE(canvas.HasText("A"));
}

TEST_F(SolarSystemTest, UranusAfterItsLastTabulatedPassageShowsBareLetters) {
    engine.SetDate(Date(3500, 1, 1));
    engine.SetPlane(TPlane::XY);
    engine.ShowApsides = true;
    engine.SetDim(40);
    // Leaves Uranus as the only visible planet, so a bare letter cannot come from another one such
    // as Pluto.
    for (int i = 0; i < 9; ++i) engine.Planet(i)->Visible = i == 6;
    Paint();
    EXPECT_TRUE(canvas.HasText("P"));
    EXPECT_TRUE(canvas.HasText("A"));
    EXPECT_FALSE(canvas.HasTextStartingWith("P  ("));
}

TEST_F(SolarSystemTest, VeryEccentricOrbitIsDrawnThroughEveryPoint) {
    engine.SetDate(Date(2000, 1, 1));
    HideAllBodies();
    engine.SetPlane(TPlane::XY);
    // 13 / 5 = 2.6 and 13 / 4 = 3.25 enclose the semi-major axis of 3. The coarser step would
    // leave wide gaps in a very eccentric orbit, so above 0.9 every point is drawn regardless of
    // size.
    engine.SetDim(13);  // a = 3 lies between Dim / 5 and Dim / 4: step 4
    for (const Extended e : {0.5L, 0.95L}) {
        engine.AsteroidsList.Clear();
        const TOrbitalElements el{2451545, 5, 80, 120, 3, 0.1902, e, 30};
        auto* body = engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Test", el, 0x0A0B0C));
        engine.Recalculate();
        auto* orbital = dynamic_cast<TOrbitalObject*>(body);
        std::set<int> expected;
        const int q = e > 0.9L ? 1 : 4;
        // Repeats the drawing's choice of points: those visited with the step, less those out of
        // view. For e = 0.5 the step is 4, with at most 90 points; for e = 0.95 it is 1, with at
        // most 359.
        ForEachVisitedPoint(q, [&](int k) {
            if (engine.IsInView(orbital->GetOrbitPoint(k))) expected.insert(k);
        });
        Paint();
        EXPECT_EQ(CountPixels(0x0A0B0C), static_cast<int>(expected.size())) << static_cast<double>(e);
        EXPECT_GT(expected.size(), e > 0.9L ? 300u : 80u);
    }
}

TEST_F(SolarSystemTest, BodyWithoutAConicIsLeftOutAndAHyperbolaIsDrawnOpen) {
    engine.SetDate(Date(2000, 1, 1));
    engine.SetPlane(TPlane::XY);
    engine.ShowApsides = true;
    engine.ShowLineOfNodes = true;
    engine.ShowPerpendiculars = true;
    // A semi-major axis of 0 makes the perihelion distance a (1 - e) zero, so there is no curve to
    // place the body on. It must get neither orbit, disc nor name.
    const TOrbitalElements none{2451545, 5, 80, 120, 0, 0.19, 1.2, 30};  // no perihelion distance
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Nowhere", none, 0x0A0B0C));
    engine.Recalculate();
    Paint();  // must not fail
    EXPECT_EQ(CountPixels(0x0A0B0C), 0);
    EXPECT_FALSE(HasDiscInColor(0x0A0B0C));
    EXPECT_FALSE(canvas.HasText("Nowhere"));
    // A hyperbola (q = 0.6 AU) moves and is drawn as its open arc, without
    // the apsides an ellipse has.
    engine.AsteroidsList.Clear();
    const TOrbitalElements hyperbolic{2451545, 5, 80, 120, -3, 0.19, 1.2, 30};
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Escaping", hyperbolic, 0x0A0B0C));
    engine.Recalculate();
    canvas.Clear();
    Paint();
    // The orbit's points are drawn although the body itself may be outside the picture.
    EXPECT_GT(CountPixels(0x0A0B0C), 100);
    EXPECT_GT(VectorLength(engine.AsteroidsList[0].Position), 0.6L);  // beyond perihelion, out of view
    EXPECT_FALSE(canvas.HasText("P"));
}

TEST_F(SolarSystemTest, MarkerSizesScaleDotsAndOrbitPoints) {
    engine.SetDate(Date(2000, 1, 1));
    HideAllBodies();
    engine.SetPlane(TPlane::XY);
    const TOrbitalElements el{2451545, 5, 80, 120, 1.5, 0.5366, 0.1, 30};
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Test", el, 0x0A0B0C));
    engine.Recalculate();
    const struct { int Marker, PixelsPerPoint, DotWidth; } cases[] = {{0, 1, 5}, {1, 5, 9}, {2, 9, 17}};
    int points = 0;
    for (const auto& c : cases) {
        Paint(2, c.Marker);
        // Marker 0 has to come first: its one pixel per point gives the number of points that the
        // other two sizes are multiplied from.
        if (c.Marker == 0) points = CountPixels(0x0A0B0C);
        // Exact multiples need every marker to be fully inside the picture. The aphelion is at 1.5
        // * 1.1 = 1.65 AU, about 206 of the 250 pixels from the middle, which leaves ample room.
        EXPECT_EQ(CountPixels(0x0A0B0C), points * c.PixelsPerPoint) << c.Marker;
        const auto discs = canvas.OpsOfKind(TCanvasOpKind::Ellipse);
        ASSERT_EQ(discs.size(), 1u);
        EXPECT_EQ(discs[0].C - discs[0].A, c.DotWidth);
    }
    EXPECT_GT(points, 300);
}

// The walk begins at 1 and then goes through the multiples of the step below 360. For step 4 that
// is 1, 4, 8 .. 356, or 1 + 89 = 90 points; for step 1 it is 1 .. 359.
TEST_F(SolarSystemTest, VisitedPointsOfAStep) {
    std::vector<int> visited;
    ForEachVisitedPoint(4, [&](int k) { visited.push_back(k); });
    ASSERT_EQ(visited.size(), 90u);
    EXPECT_EQ(visited[0], 1);
    EXPECT_EQ(visited[1], 4);
    EXPECT_EQ(visited.back(), 356);
    visited.clear();
    ForEachVisitedPoint(1, [&](int k) { visited.push_back(k); });
    EXPECT_EQ(visited.size(), 359u);
    EXPECT_EQ(visited.back(), 359);
}

TEST_F(SolarSystemTest, CoOrbitalSatellitesShowNoOrbit) {
    engine.SetCenterObject(5);
    engine.SetPlane(TPlane::XY);
    engine.SetDim(0.006L);
    TPlanet& saturn = *engine.Planet(5);
    saturn.Satellites[2].Color = 0x030201;  // Tethys
    saturn.Satellites[3].Color = 0x010203;  // Telesto
    Paint();
    EXPECT_GT(CountPixels(0x030201), 0);
    // Telesto shares the orbit of Tethys, so a second curve would only cover the first. Its disc
    // and name are still drawn.
    EXPECT_EQ(CountPixels(0x010203), 0);
    EXPECT_TRUE(HasDiscInColor(0x010203));
    EXPECT_TRUE(canvas.HasText("Telesto (S XIII)"));
}

class SpacecraftDrawingTest : public SolarSystemTest {
protected:
    // A track of daily points from jd0 to jd0 + 100 along x, and a Jupiter track.
    TSpacecraft& AddSpacecraft() {
        // The engine's date falls on point 50 of both tracks, in the middle. A test that needs
        // another date must set it before calling this.
        jd0 = engine.JD() - 50;
        TSpacecraftFileData data;
        data.Name = "Probe";
        data.Equinox = engine.JD();
        data.Track.Start = jd0;
        data.Track.End = jd0 + 100;
        for (int i = 0; i <= 100; ++i) data.Track.Points.push_back({jd0 + i, {0.5L + 0.01L * i, 0.3L, 0}});
        // Track index 4 is Jupiter, as in the engine's planet list. These points are relative to
        // the planet, a circle of 0.001 AU around it.
        auto& jupiter = data.PlanetTracks[4];
        jupiter.Start = jd0;
        jupiter.End = jd0 + 100;
        for (int i = 0; i <= 100; ++i)
            jupiter.Points.push_back({jd0 + i, {0.001L * std::cos(i * 0.1L), 0.001L * std::sin(i * 0.1L), 0}});
        auto* spacecraft = engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(data, "probe.spc", 0x0F0E0D));
        engine.Recalculate();
        return *spacecraft;
    }
    Extended jd0 = 0;
};

TEST_F(SpacecraftDrawingTest, UserWindowStartsAtTrackStart) {
    AddSpacecraft();
    HideAllBodies();
    engine.SetPlane(TPlane::XY);
    engine.SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmUser;
    // 80 days back from point 50 would be point -30; the window is cut at 0. With 10 days ahead it
    // ends at 60, giving 61 points.
    engine.SpacecraftTrajectoryPast = 80;  // reaches before Start
    engine.SpacecraftTrajectoryFuture = 10;
    Paint();
    EXPECT_EQ(CountPixels(0x0F0E0D), 61);  // points 0 .. 60
    EXPECT_TRUE(HasDiscInColor(0x0F0E0D));
    EXPECT_TRUE(canvas.HasText("Probe"));
    engine.SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmNone;
    // Without a trajectory the spacecraft itself stays visible at its current place.
    Paint();
    EXPECT_EQ(CountPixels(0x0F0E0D), 0);
    EXPECT_TRUE(HasDiscInColor(0x0F0E0D));
    engine.SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmAll;
    Paint();
    EXPECT_EQ(CountPixels(0x0F0E0D), 101);
}

TEST_F(SpacecraftDrawingTest, PlanetocentricTrackOnlyAtCloseRange) {
    AddSpacecraft();
    engine.SetCenterObject(4);
    engine.SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmAll;
    engine.SetDim(0.2L);
    Paint();
    const TCanvasOp* caption = canvas.FindText("planetocentric trajectory");
    ASSERT_NE(caption, nullptr);
    // The caption has 25 characters and is set against the lower right corner, five pixels from
    // the right edge and three from the bottom.
    EXPECT_EQ(caption->A, 500 - 25 * TRecordingCanvas::CharWidthPixels - 5);
    EXPECT_EQ(caption->B, 500 - TRecordingCanvas::TextHeightPixels - 3);
    // At Dim 0.2 the circle of 0.001 AU is little more than one pixel in radius, so the points lie
    // on top of each other; the count still reaches 101 because it counts operations.
    EXPECT_EQ(CountPixels(0x0F0E0D), 101);  // all around Jupiter, inside the view
    engine.SetDim(0.21L);
    Paint();
    EXPECT_FALSE(canvas.HasText("planetocentric trajectory"));
    EXPECT_EQ(CountPixels(0x0F0E0D), 0);  // the heliocentric track is far from Jupiter
}

TEST_F(SolarSystemTest, CenterMovesWithoutRecomputingPositions) {
    // A change of the view recomputes nothing: the centre takes the planet's
    // position as the last computation for the date left it.
    const TVector3 marker{1.25L, -0.5L, 0.125L};
    // A made-up position that no computation would give, so it shows at once whether something
    // recomputed the planet.
    engine.Planet(3)->Position = marker;
    engine.SetCenterObject(3);
    EXPECT_EQ(engine.Center(), marker);
    EXPECT_EQ(engine.Planet(3)->Position, marker);
    engine.Recalculate();
    EXPECT_NE(engine.Center(), marker);
    EXPECT_EQ(engine.Center(), engine.Planet(3)->Position);
}

// Orbits spread over the inner solar system.
TOrbitalElements SpreadOrbit(int i) {
    // Semi-major axes run from 1.5 AU upwards by 0.0001 per body, reaching about 6.5 for the 50000
    // used below, with eccentricities of 0, 0.3 and 0.6 in turn. Angles are not reduced to 360
    // degrees.
    TOrbitalElements el{2455000.5L, 0.1L * (i % 300), 0.7L * i, 1.3L * i, 1.5L + 0.0001L * i,
                        0,          0.3L * (i % 3),   0.11L * i};
    // Fills in the daily motion left at 0 above, by Kepler's third law from the Earth's mean
    // motion in degrees: an axis of 4 AU gives 0.9856 / 8 = 0.1232 a day.
    el.DailyMotion = 0.9856076686L / std::pow(static_cast<double>(el.SemiMajorAxis), 1.5);
    return el;
}

TEST_F(SolarSystemTest, CatalogueBodiesParallelEqualsSerial) {
    engine.SetDate(Date(2010, 3, 1));
    TCatalogueBodies serial;
    for (int i = 0; i < 50000; ++i) {
        // Both lists get the same orbits in the same order, so index i means the same body in each
        // when the positions are compared for exact equality.
        ASSERT_TRUE(engine.AsteroidsFullList.Add(SpreadOrbit(i)));
        serial.Add(SpreadOrbit(i));
    }
    engine.Recalculate();  // on the worker pool
    serial.CalculateAll(engine.JD());
    for (std::size_t i = 0; i < serial.Count(); ++i)
        ASSERT_EQ(engine.AsteroidsFullList.Position(i), serial.Position(i));
    // The dots, projected on all cores, come out in list order, each where
    // the view transform puts its position.
    engine.SetObjectColor(11, 0x0A0A0A);
    engine.SetPlane(TPlane::XY);
    std::vector<std::pair<int, int>> expected;
    for (std::size_t i = 0; i < serial.Count(); ++i) {
        // The dots stand in the ecliptic of date: one rotation from J2000.0.
        const TVector3 position = engine.MinorBodyFrame().Apply(serial.Position(i));
        // The view test is followed by a check against the picture's edges, with 0 and 500 both
        // included.
        if (!engine.IsInView(position)) continue;
        const TScreenPoint p = engine.WorldToScreen(position);
        if (p.X >= 0 && p.X <= 500 && p.Y >= 0 && p.Y <= 500) expected.emplace_back(p.X, p.Y);
    }
    Paint();
    std::vector<std::pair<int, int>> painted;
    for (const auto& op : canvas.OpsOfKind(TCanvasOpKind::Pixel)) {
        if (op.PixelColor == 0x0A0A0A) painted.emplace_back(op.A, op.B);
    }
    // Guards against a comparison of two nearly empty lists, which would pass without showing
    // anything.
    EXPECT_GT(expected.size(), 5000u);
    // The rotation is done in double for the dots: a dot may land on the next
    // pixel, and one at the picture's edge may fall in or out.
    ASSERT_NEAR(static_cast<double>(painted.size()), static_cast<double>(expected.size()), 5);
    // A set makes the nine lookups for each dot cheap; dots that share a pixel fall together in
    // it, which does not matter for finding a neighbour.
    const std::set<std::pair<int, int>> expectedSet(expected.begin(), expected.end());
    int far = 0;
    for (const auto& [x, y] : painted) {
        bool near = false;
        for (int dx = -1; dx <= 1 && !near; ++dx)
            for (int dy = -1; dy <= 1 && !near; ++dy) near = expectedSet.count({x + dx, y + dy}) > 0;
        // No expected dot within one pixel in either direction. Up to five such dots are accepted,
        // the same allowance as for the difference in number.
        if (!near) ++far;
    }
    EXPECT_LE(far, 5);
}

TEST_F(SolarSystemTest, CatalogueDotsFollowTheMarkerSizeAndSkipTheSunsSurroundings) {
    HideAllBodies();
    engine.SetPlane(TPlane::XY);
    engine.SetObjectColor(11, 0x0B0B0B);
    // One body on a circle of radius 1 AU at longitude 30 degrees at its
    // epoch, at (358.25, 312.5) pixels from the bottom left; one on a circle
    // of radius 0.05 AU, within 0.03 Dim of the Sun at Dim 2.
    engine.AsteroidsFullList.Add({engine.JD(), 0, 0, 0, 1, 0.9856076686L, 0, 30});
    // The daily motion again follows from the axis. The limit at Dim 2 is 0.03 * 2 = 0.06 AU, so
    // 0.05 lies inside it.
    engine.AsteroidsFullList.Add({engine.JD(), 0, 0, 0, 0.05L, 0.9856076686L / std::pow(0.05, 1.5), 0, 30});
    engine.Recalculate();
    Paint(2, 1);
    std::set<std::pair<int, int>> pixels;
    for (const auto& op : canvas.OpsOfKind(TCanvasOpKind::Pixel)) {
        if (op.PixelColor == 0x0B0B0B) pixels.emplace(op.A, op.B);
    }
    // A cross of five pixels, the shape of marker size 1. Its middle is 358 across and, counted
    // from the top, 500 - 312 = 188 down. The set holds nothing else, so the body close to the Sun
    // left no dot.
    EXPECT_EQ(pixels, (std::set<std::pair<int, int>>{{358, 188}, {357, 188}, {359, 188}, {358, 187}, {358, 189}}));
    // Outside 1950..2050 the bodies are computed but not drawn.
    engine.SetDate(Date(1949, 12, 31));
    Paint();
    EXPECT_EQ(CountPixels(0x0B0B0B), 0);
}

}  // namespace
}  // namespace kestrane
