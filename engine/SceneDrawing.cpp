// The body layer of a picture: background and grid, catalogue dots, planets
// with their satellites, rotation axes, arcs and Saturn's rings, spacecraft,
// minor bodies, the Sun, and the user-defined lines; with the primitives that
// every drawing step shares.

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/ColorScheme.h"
#include "engine/DotProjection.h"
#include "engine/RasterFill.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"
#include "ephemeris/Frames.h"
#include "ephemeris/Poles.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "foundation/NumberText.h"
#include "model/ElementsAge.h"

namespace kestrane {

namespace {

// Radii of Saturn's rings drawn at close range: 74400 km and 136600 km, in AU.
constexpr Extended SaturnInnerRingRadius = 0.0004973332842238997L;
constexpr Extended SaturnOuterRingRadius = 0.0009131146051745255L;
constexpr Extended SunDiameter = 0.0093049372L;  // AU

int RoundToInt(Extended x) {
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The disc radii of the
    // planets and the Sun depend on this rule.
    return static_cast<int>(RoundHalfEven(x));
}

}  // namespace

// --- primitives ---------------------------------------------------------------

int TSolarSystem::DotRadius() const {
    // Radius in pixels of the body dots and the end dots of lines and arcs. A marker size other
    // than 1 or 2 falls back to the smallest dot.
    switch (markerSize_) {
        case 1: return 4;
        case 2: return 8;
        default: return 2;
    }
}

int TSolarSystem::SmallestSunRadius() const {
    // Each value is one and a half times what DotRadius gives for the same marker size, so the Sun
    // stays larger than a planet that is drawn at its minimum size.
    switch (markerSize_) {
        case 1: return 6;
        case 2: return 12;
        default: return 3;
    }
}

TColor TSolarSystem::ShownColor(TColor own) const {
    // The background goes through the same scheme as the body colour, so VisibleOn compares the
    // two colours that really meet in the picture. Colours for bodies, axes and labels should come
    // through here rather than from the raw field.
    return VisibleOn(SchemeElement(colorScheme_, own), SchemeBackground(colorScheme_, BgColor));
}

TColor TSolarSystem::ShownDecoration(TColor own) const {
    return VisibleOn(SchemeDecoration(colorScheme_, own), SchemeBackground(colorScheme_, BgColor));
}

TColor TSolarSystem::ShownGridColor() const {
    return VisibleOn(SchemeGrid(colorScheme_, GridColor), SchemeBackground(colorScheme_, BgColor));
}

TDotProjection TSolarSystem::CatalogueDotProjection() const {
    // The positions are in the frame of the elements (J2000.0); the one
    // rotation of the date turns them, composed into the projection.
    double frame[3][3];
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t k = 0; k < 3; ++k) frame[r][k] = static_cast<double>(minorBodyFrame_.M[r][k]);
    // The projection takes the view and the frame as they are at this moment. Recalculate sets
    // minorBodyFrame_ for the date, so the projection is built anew for each picture and not kept.
    return TDotProjection(view_, frame);
}

void TSolarSystem::PlotPoint(int x, int y, TColor color) {
    for (const TScreenPoint& d : DotPattern(markerSize_)) canvas_->SetPixel(x + d.X, y + d.Y, color);
}

// Draws a filled disc without an outline. The box is 2 * radius + 1 pixels wide so that it has a
// middle pixel: radius 2 at x = 10 gives the edges 8 and 13. The pen goes back to Solid at the
// end, because DrawLine3D draws with whatever style it finds.
void TSolarSystem::DrawDot(const TScreenPoint& p, int radius, TColor color) {
    canvas_->SetBrushStyle(TBrushStyle::Solid);
    canvas_->SetBrushColor(color);
    canvas_->SetPenStyle(TPenStyle::Clear);
    canvas_->Ellipse(p.X - radius, p.Y - radius, p.X + radius + 1, p.Y + radius + 1);
    canvas_->SetPenStyle(TPenStyle::Solid);
}

// The text starts two pixels beyond the disc's edge and is centred on the body by half the height
// of a digit. With a text height of 13 it starts 6 pixels above p.Y. The clear brush keeps the
// text from painting a box over what lies behind it; it stays set afterwards.
void TSolarSystem::DrawLabel(const TScreenPoint& p, int radius, TColor color, const std::string& text) {
    canvas_->SetFontColor(color);
    canvas_->SetBrushStyle(TBrushStyle::Clear);
    const int h = canvas_->TextHeight("0");
    canvas_->TextOut(p.X + radius + 2, p.Y - h / 2, text);
}

// Pen style and width are left to the caller; colour and brush are set here and stay changed. The
// dot at a is drawn between MoveTo and LineTo, so the canvas's Ellipse must not move the current
// position, or the line would start in the wrong place.
void TSolarSystem::DrawLine3D(const TVector3& a, const TVector3& b, TColor color, bool dotAtA, bool dotAtB) {
    const int r = DotRadius();
    canvas_->SetPenColor(color);
    canvas_->SetBrushStyle(TBrushStyle::Solid);
    canvas_->SetBrushColor(color);
    const TScreenPoint pa = view_.WorldToScreen(a);
    canvas_->MoveTo(pa.X, pa.Y);
    if (dotAtA) canvas_->Ellipse(pa.X - r, pa.Y - r, pa.X + r, pa.Y + r);
    const TScreenPoint pb = view_.WorldToScreen(b);
    canvas_->LineTo(pb.X, pb.Y);
    if (dotAtB) canvas_->Ellipse(pb.X - r, pb.Y - r, pb.X + r, pb.Y + r);
}

// Draws the arc as a chain of one-degree chords: points are laid out on a circle in the XY plane,
// turned so that its normal is the axis, then shifted to the centre. Angles are whole degrees,
// both ends included, so 0 to 270 gives 271 points. An empty range draws nothing, not even the
// dots, and an axis of almost no length is refused because it has no direction.
void TSolarSystem::DrawArc3D(const TVector3& center, Extended radius, const TVector3& axis, int firstAngle,
                             int lastAngle, TColor color, bool dotAtStart, bool dotAtEnd) {
    if (firstAngle >= lastAngle || VectorLength(axis) < 1e-8L) return;
    const int r = DotRadius();
    canvas_->SetPenStyle(TPenStyle::Solid);
    canvas_->SetPenColor(color);
    canvas_->SetBrushStyle(TBrushStyle::Solid);
    canvas_->SetBrushColor(color);
    const TSpherical direction = CartesianToSpherical(axis);
    // Turns the arc's plane so that its normal becomes the axis.
    const TMatrix4 turn = MatrixMultiply(RotationMatrix(2, direction.Lon), RotationMatrix(1, Pi / 2 - direction.Lat));
    TScreenPoint p{};
    for (int k = firstAngle; k <= lastAngle; ++k) {
        Extended s, c;
        SinCos(DegToRad(k), s, c);
        const TVector3 point = VectorAdd(TransformPoint({radius * c, radius * s, 0}, turn), center);
        p = view_.WorldToScreen(point);
        if (k == firstAngle) {
            canvas_->MoveTo(p.X, p.Y);
            if (dotAtStart) canvas_->Ellipse(p.X - r, p.Y - r, p.X + r, p.Y + r);
        } else {
            canvas_->LineTo(p.X, p.Y);
        }
    }
    // p still holds the last point of the loop. The check at the top guarantees that the loop has
    // run.
    if (dotAtEnd) canvas_->Ellipse(p.X - r, p.Y - r, p.X + r, p.Y + r);
}

bool TSolarSystem::FarEnoughFromSun(Extended ds) const {
    // Near the Sun, names and axes would pile up on each other, so they need a fifth of Dim: 0.4
    // AU when Dim is 2. A distance of exactly 0 passes as a special case.
    return ds >= view_.Dim() / 5 || ds == 0;
}

// --- background and grid -----------------------------------------------------

void TSolarSystem::DrawBackground() {
    const int left = view_.Left(), top = view_.Top();
    const int right = left + view_.Width(), bottom = top + view_.Height();
    const TColor background = SchemeBackground(colorScheme_, BgColor);
    canvas_->SetBrushStyle(TBrushStyle::Solid);
    canvas_->SetBrushColor(background);
    TPixelRaster raster;
    // A canvas that can hand out its pixel memory is filled directly by the worker pool; any other
    // gets an ordinary FillRect. Both paths use the same scheme background, which the Shown colour
    // methods also compare against.
    if (canvas_->PixelRaster(background, raster)) {
        FillRaster(raster, left, top, right, bottom, TWorkerPool::Shared());
    } else {
        canvas_->FillRect(left, top, right, bottom);
    }
    // The two larger marker sizes also get a black frame. Its brush must be clear, or the
    // rectangle would cover the background just filled. DrawGrid then sets the pen width back to 1
    // for the layers that follow.
    if (markerSize_ == 1 || markerSize_ == 2) {
        canvas_->SetPenWidth(2);
        canvas_->SetPenStyle(TPenStyle::Solid);
        canvas_->SetPenColor(clBlack);
        canvas_->SetBrushStyle(TBrushStyle::Clear);
        canvas_->Rectangle(left, top, right, bottom);
    }
    DrawGrid();
}

void TSolarSystem::DrawGrid() {
    const TColor color = ShownGridColor();
    canvas_->SetPenWidth(1);
    canvas_->SetPenStyle(TPenStyle::Solid);
    canvas_->SetPenColor(color);
    canvas_->SetBrushStyle(TBrushStyle::Clear);
    canvas_->SetFontColor(color);

    const int left = view_.Left(), top = view_.Top();
    const int width = view_.Width(), height = view_.Height();
    const Extended step = view_.GridStep();
    const Extended spanX = view_.XMax() - view_.XMin();
    const Extended spanY = view_.YMax() - view_.YMin();

    if (view_.Plane() == TPlane::D3) {
        if (GridMode != 2) return;
        // The ecliptic grid around the centre object, moved by whole meshes
        // toward the picture's middle when the picture is panned.
        const Extended dim = view_.Dim(), mesh = 2 * dim / 5;
        // Moving by whole meshes keeps the lines at fixed places in space while the picture is
        // panned. With Dim = 2 the mesh is 0.8; a view centre 1.0 away gives round(1.25) = 1, so
        // the grid moves by 0.8.
        TVector3 c = view_.Center();
        if (view_.IsPanned()) {
            c.X += std::round((view_.ViewCenter().X - c.X) / mesh) * mesh;
            c.Y += std::round((view_.ViewCenter().Y - c.Y) / mesh) * mesh;
        }
        // Steps of two fifths of Dim give eleven lines each way, from -2 * Dim to +2 * Dim around
        // c.
        for (int k = -10; k <= 10; k += 2) {
            const Extended o = k * dim / 5;
            DrawLine3D({c.X + o, c.Y - 2 * dim, c.Z}, {c.X + o, c.Y + 2 * dim, c.Z}, color, false, false);
            DrawLine3D({c.X - 2 * dim, c.Y + o, c.Z}, {c.X + 2 * dim, c.Y + o, c.Z}, color, false, false);
        }
        canvas_->SetBrushStyle(TBrushStyle::Clear);
        return;
    }

    // The radial grid is centred on the centre object, which a pan moves
    // away from the picture's middle.
    const int cx = left + width / 2 - static_cast<int>(Int(view_.PanX() * width / spanX));
    const int cy = top + height / 2 + static_cast<int>(Int(view_.PanY() * height / spanY));
    const auto n = static_cast<int>(Int(view_.Dim() / step));
    if (GridMode == 1) {
        // The circles that can cross the picture: none nearer to the centre
        // object than the middle's distance less the half diagonal.
        const Extended panned = std::hypot(view_.PanX(), view_.PanY());
        // The factor 1.5 lies just above the half diagonal of a square picture, about 1.414 * Dim.
        // With Dim = 2, step = 0.5 and no pan, circles 1 to 5 are drawn; with a pan of 5, circles
        // 4 to 15. A far pan therefore doesn't draw all the small circles that are out of sight.
        const int first = std::max(1, static_cast<int>(Int((panned - 1.5L * view_.Dim()) / step)));
        const int last = n + 1 + static_cast<int>(std::ceil(panned / step));
        for (int k = first; k <= last; ++k) {
            const auto rx = static_cast<int>(Int(k * step * width / spanX));
            const auto ry = static_cast<int>(Int(k * step * height / spanY));
            canvas_->Ellipse(cx - rx, cy - ry, cx + rx, cy + ry);
            const std::string label = FormatGeneral(k * step);
            canvas_->TextOut(cx + 2, cy - ry + 2, label);
            canvas_->TextOut(cx + rx + 2, cy + 2, label);
        }
        canvas_->MoveTo(left, cy);
        canvas_->LineTo(left + width, cy);
        canvas_->MoveTo(cx, top);
        canvas_->LineTo(cx, top + height);
    } else if (GridMode == 2) {
        // The lines of the shown region, from one step before its low end;
        // a pan gives the two axes ranges of their own.
        const int firstX = static_cast<int>(Int(view_.XMin() / step)) - 1;
        const int lastX = static_cast<int>(Int(view_.XMax() / step));
        const int firstY = static_cast<int>(Int(view_.YMin() / step)) - 1;
        const int lastY = static_cast<int>(Int(view_.YMax() / step));
        // One loop serves both axes, so a value that lies in both ranges is formatted once and
        // labels both lines.
        for (int k = std::min(firstX, firstY); k <= std::max(lastX, lastY); ++k) {
            const bool vertical = k >= firstX && k <= lastX, horizontal = k >= firstY && k <= lastY;
            if (!vertical && !horizontal) {
                // Far pans can make the ranges disjoint. With X from 3 to 8 and Y from 20 to 25, k
                // = 9 is in neither, so it is set to 19 and the loop's increment makes it 20, the
                // start of the later range. Without the jump the loop would count through the
                // whole gap.
                k = std::max(firstX, firstY) - 1;  // over the gap between the two ranges
                continue;
            }
            const Extended v = k * step;
            const std::string label = FormatGeneral(v);
            if (vertical) {
                const int px = view_.HorizontalPixels(v);
                canvas_->MoveTo(left + px, top);
                canvas_->LineTo(left + px, top + height);
                canvas_->TextOut(left + px + 2, top + 2, label);
            }
            if (horizontal) {
                const int y = top + height - view_.VerticalPixels(v);
                canvas_->MoveTo(left, y);
                canvas_->LineTo(left + width, y);
                canvas_->TextOut(left + 2, y + 2, label);
            }
        }
    }
}

// --- bodies ----------------------------------------------------------------

void TSolarSystem::DrawBodyLayer() {
    // The order is the stacking order, since later bodies paint over earlier ones: catalogue dots
    // lie at the bottom and the Sun on top. SetDate clears canShowObjects_ outside the years 1950
    // to 2050, which hides both the catalogue and the single minor bodies.
    if (canShowObjects_) DrawCatalogueBodies();
    for (const auto& body : PlanetsList) {
        if (auto* planet = dynamic_cast<TPlanet*>(body.get())) DrawPlanet(*planet);
    }
    for (const auto& spacecraft : SpacecraftsList) DrawSpacecraft(*spacecraft);
    if (canShowObjects_) {
        for (const auto& body : AsteroidsList) DrawAsteroid(*body);
    }
    DrawSun();
}

void TSolarSystem::DrawCatalogueBodies() {
    // One pass over the catalogue, shared out over the worker pool in chunks
    // of blocks: the positions of a block (computed there after a change of
    // date, else the kept ones), their visibility test and projection (in
    // double precision, as the positions are) and their dots, while the block
    // is in the core's cache. All dots have one colour, so the picture does
    // not depend on which thread sets a pixel.
    TCatalogueBodies& bodies = AsteroidsFullList;
    const std::size_t count = bodies.Count();
    if (count == 0) return;
    const TColor color = ShownColor(bodies.Color);
    // A list filled since the last change of date takes the picture's date here.
    bodies.SetDate(jd_);
    const TDotProjection projection = CatalogueDotProjection();
    const std::span<const TScreenPoint> pattern = DotPattern(markerSize_);
    const std::size_t blocks = bodies.BlockCount();
    // Rounds up, so a last, partly filled group of blocks still gets a task. The end of that task
    // is cut to the block count in forEachDot.
    const std::size_t tasks = (blocks + CatalogueBlocksPerTask - 1) / CatalogueBlocksPerTask;
    // Calls dot(x, y) for the pixel of every body of task t that is in view and inside.
    auto forEachDot = [&](std::size_t t, auto dot) {
        const std::size_t first = t * CatalogueBlocksPerTask;
        const std::size_t last = std::min(blocks, first + CatalogueBlocksPerTask);
        // Both buffers belong to the one call, so tasks running at the same time do not share
        // them.
        TPositionBlock scratch;
        TDotBlock pixels;
        for (std::size_t b = first; b < last; ++b) {
            projection.ProjectBlock(bodies.BlockPositions(b, scratch), pixels);
            // The last block may hold fewer bodies than lanes. If KeplerLanes were 8, a list of 10
            // bodies would use 2 lanes of block 1; the others belong to no body and must not be
            // plotted.
            const std::size_t lanes = std::min(KeplerLanes, count - b * KeplerLanes);
            for (std::size_t j = 0; j < lanes; ++j) {
                if (pixels.Visible[j]) dot(pixels.X[j], pixels.Y[j]);
            }
        }
    };

    TWorkerPool& pool = TWorkerPool::Shared();
    TPixelRaster raster;
    if (canvas_->PixelRaster(color, raster)) {
        // Each thread sets bits in a mask of its own, the masks are merged into the picture.
        dotMasks_.Begin(raster, pool.ThreadCount());
        // The one-pixel pattern skips the inner loop for every body. This path plots x, y itself,
        // so it agrees with the general one only while a single-point pattern has the offset 0, 0.
        if (pattern.size() == 1) {
            pool.RunWithSlots(tasks, [&](std::size_t t, std::size_t slot) {
                forEachDot(t, [&](int x, int y) { dotMasks_.Set(slot, x, y); });
            });
        } else {
            pool.RunWithSlots(tasks, [&](std::size_t t, std::size_t slot) {
                forEachDot(t, [&](int x, int y) {
                    for (const TScreenPoint& d : pattern) dotMasks_.Set(slot, x + d.X, y + d.Y);
                });
            });
        }
        bodies.EndPass();
        dotMasks_.MergeInto(raster, pool);
        return;
    }
    // A canvas without memory of its own takes the pixels in batches, in list order.
    std::vector<std::vector<TScreenPoint>> pixels(tasks);
    pool.Run(tasks, [&](std::size_t t) {
        forEachDot(t, [&](int x, int y) {
            for (const TScreenPoint& d : pattern) pixels[t].push_back({x + d.X, y + d.Y});
        });
    });
    bodies.EndPass();
    for (const auto& batch : pixels) canvas_->SetPixels(batch, color);
}

bool TSolarSystem::PlanetDrawn(const TPlanet& planet) const {
    return planet.Visible && view_.IsInView(planet.Position);
}

void TSolarSystem::DrawPlanet(TPlanet& planet) {
    if (!PlanetDrawn(planet)) return;
    // Satellites come before the planet, so its disc covers them where they overlap. They also
    // come before the IsInside test: a planet just beyond the edge can still have satellites in
    // the picture.
    for (const auto& satellite : planet.Satellites) DrawSatellite(*satellite);

    const int r = DotRadius();
    // Radius in pixels on a picture that spans 2 * Dim: half the diameter times Width / (2 * Dim).
    // A diameter of 0.001 with a width of 500 and Dim = 0.02 gives 6.25, so 6. In wide views the
    // result falls to 0 and the dot radius takes over.
    int radius = RoundToInt(planet.Diameter * view_.Width() / (4 * view_.Dim()));
    if (radius < r) radius = r;
    const TScreenPoint p = view_.WorldToScreen(planet.Position);
    if (!view_.IsInside(p)) return;
    const bool decorated = FarEnoughFromSun(view_.DistanceFromSun(planet.Position));

    if ((ShowRotation || ShowRotAxis) && decorated) {
        TSpherical s;
        // The conversion takes no date of its own; it relies on the obliquity that Recalculate
        // leaves set on this thread for jd_. Drawing from another thread, or after a calculation
        // for another date, would tilt the poles wrongly.
        const TVector3 pole = EquatorialToEclipticVector(PoleAtDate(planet.Id, s, jd_));
        Extended axisLength = view_.Dim() / 15;
        // Three quarters of the diameter is one and a half radii, so at close range the axis still
        // reaches beyond the disc.
        if (axisLength < 0.75L * planet.Diameter) axisLength = 0.75L * planet.Diameter;
        const TColor axes = ShownColor(AxesColor);
        canvas_->SetPenStyle(TPenStyle::Solid);
        if (ShowRotation) {
            // The arc covers the same three quarters of a circle in either case; the end that
            // carries the dot tells the sense of rotation. Retrograde planets have it at 270
            // degrees, the others at 0.
            const bool retrograde = planet.RotatesRetrograde();
            DrawArc3D(planet.Position, axisLength, pole, 0, 270, axes, !retrograde, retrograde);
        }
        if (ShowRotAxis) {
            DrawLine3D(VectorAdd(planet.Position, VectorScale(pole, axisLength)),
                       VectorSub(planet.Position, VectorScale(pole, axisLength)), axes, false, true);
        }
    }

    const TColor color = ShownColor(planet.Color);
    if (planet.Id == 5 && view_.Dim() <= 0.02L) {
        TSpherical s;
        const TVector3 pole = EquatorialToEclipticVector(PoleAtDate(planet.Id, s, jd_));
        const TColor rings = DarkenColor(color, 50);
        // Draws each ring as 36 dashes of 5 degrees with gaps of 5 degrees: i = 1 covers 5 to 10,
        // i = 3 covers 15 to 20, and i = 71 ends at 360. The disc is drawn afterwards and covers
        // the parts that cross it.
        for (int i = 1; i <= 71; i += 2) {
            DrawArc3D(planet.Position, SaturnInnerRingRadius, pole, 5 * i, 5 * i + 5, rings, false, false);
            DrawArc3D(planet.Position, SaturnOuterRingRadius, pole, 5 * i, 5 * i + 5, rings, false, false);
        }
    }
    DrawDot(p, radius, color);
    if (ShowNames && decorated) DrawLabel(p, radius, color, planet.Name);
}

bool TSolarSystem::SatelliteDrawn(const TSatellite& satellite) const {
    // A hidden planet hides its satellites too, while a satellite without a planet depends on its
    // own flag and ShowSatellites. The distance limit shrinks with the view: 0.01 AU at Dim = 2,
    // 0.0001 AU at Dim = 0.02.
    if (!satellite.Visible || !ShowSatellites) return false;
    if (satellite.Planet != nullptr && !satellite.Planet->Visible) return false;
    // Closer to its planet it would sit on the planet's disc.
    return satellite.PlanetocentricDistance() >= view_.Dim() / 200;
}

void TSolarSystem::DrawSatellite(TSatellite& satellite) {
    if (!SatelliteDrawn(satellite)) return;
    // A satellite's Position is relative to its planet, so the planet's position must be added
    // before projecting. Without a planet the origin is used.
    const TVector3 base = satellite.Planet != nullptr ? satellite.Planet->Position : TVector3{};
    const TVector3 point = VectorAdd(satellite.Position, base);
    const Extended d = satellite.PlanetocentricDistance();
    // The orbit is drawn before the satellite's own point is tested, so it still shows when the
    // satellite is outside the picture.
    DrawSatelliteOrbit(satellite);
    const TScreenPoint p = view_.WorldToScreen(point);
    if (!view_.IsInside(p)) return;
    const int r = DotRadius();
    const TColor color = ShownColor(satellite.Color);
    DrawDot(p, r, color);
    if (ShowNames && d >= view_.Dim() / 8) {
        std::string text = satellite.Name;
        if (!satellite.Designation.empty()) text += " (" + satellite.Designation + ")";
        DrawLabel(p, r, color, text);
    }
}

void TSolarSystem::DrawSpacecraft(TSpacecraft& spacecraft) {
    if (!spacecraft.Visible || !ShowSpacecrafts) return;
    // Both ends of the track count as covered. Outside it the spacecraft is not drawn at all.
    if (jd_ < spacecraft.Track.Start || jd_ > spacecraft.Track.End) return;
    const TVector3 point = spacecraft.PositionOfDate(spacecraft.Position, jd_);
    const TScreenPoint p = view_.WorldToScreen(point);
    if (!view_.IsInside(p)) return;
    const int r = DotRadius();
    const TColor color = ShownColor(spacecraft.Color);
    DrawDot(p, r, color);
    if (ShowNames) DrawLabel(p, r, color, spacecraft.Name);
}

void TSolarSystem::DrawAsteroid(TOEObject& body) {
    // A body without an orbit has no position (it is not placed at the Sun).
    if (!body.Visible || !body.HasOrbit() || !view_.IsInView(body.Position)) return;
    const TScreenPoint p = view_.WorldToScreen(body.Position);
    if (!view_.IsInside(p)) return;
    const int r = DotRadius();
    TColor color = ShownColor(body.Color);
    // Dimming starts from the colour already fitted to the scheme and moves the label along with
    // the dot, since both use this variable.
    if (ElementsAreOld(body.Elements.Epoch, jd_, DimElementsOlderThanYears))
        color = DimmedColor(color, SchemeBackground(colorScheme_, BgColor));
    DrawDot(p, r, color);
    if (ShowNames && FarEnoughFromSun(view_.DistanceFromSun(body.Position))) DrawLabel(p, r, color, body.Name);
}

void TSolarSystem::DrawSun() {
    if (!ShowSun) return;
    // The same scale as for planets. With a width of 500 and Dim = 2 the true radius is about 0.58
    // pixels, which rounds to 1 and is raised to SmallestSunRadius; at Dim = 0.1 it is about 11.6,
    // so 12.
    int radius = RoundToInt(view_.Width() * SunDiameter / (4 * view_.Dim()));
    if (radius < SmallestSunRadius()) radius = SmallestSunRadius();
    const TVector3 origin{};
    if (!view_.IsInView(origin)) return;
    const TScreenPoint p = view_.WorldToScreen(origin);
    if (!view_.IsInside(p)) return;

    if (ShowRotation || ShowRotAxis) {
        TSpherical s;
        PoleAtDate(SunCenter, s, jd_);
        // CurrentObliquity returns what the last Obliquity call on this thread has set, so the
        // call for jd_ must come first.
        Obliquity(jd_);
        const Extended e = CurrentObliquity().Eps;
        Extended sa, ca, sd, cd, se, ce;
        SinCos(s.Lon, sa, ca);
        SinCos(s.Lat, sd, cd);
        SinCos(e, se, ce);
        const TVector3 axis{-ca * cd, -(sa * cd * ce + sd * se), -sa * cd * se + sd * ce};
        const Extended axisLength = view_.Dim() / 15;
        const TColor axes = ShownColor(AxesColor);
        canvas_->SetPenStyle(TPenStyle::Solid);
        if (ShowRotation) DrawArc3D(origin, axisLength, axis, 0, 270, axes, true, false);
        if (ShowRotAxis) {
            DrawLine3D(VectorScale(axis, axisLength), VectorScale(axis, -axisLength), axes, false, true);
        }
    }

    const TColor color = ShownColor(SunColor);
    canvas_->SetBrushStyle(TBrushStyle::Solid);
    canvas_->SetBrushColor(color);
    canvas_->SetPenStyle(TPenStyle::Clear);
    canvas_->Ellipse(p.X - radius, p.Y - radius, p.X + radius, p.Y + radius);
    canvas_->SetPenStyle(TPenStyle::Solid);
    const Extended dc = view_.DistanceFromCenter(origin);
    // The Sun's name is left out when the Sun is close to the centre object, where the two labels
    // would collide. At distance 0 the Sun is itself the centre, and the name is shown.
    if (ShowNames && (dc >= view_.Dim() / 6 || dc == 0)) DrawLabel(p, radius, color, "Sun");
}

void TSolarSystem::DrawDirection(const TDirection& line) {
    if (!ShowDirections || line.From >= 10 || line.To >= 10 || line.From == line.To) return;
    if (line.From < 0 || line.To < 0) return;
    // Gives the origin for the Sun and also for an index that has no planet, because Planet
    // returns null there.
    auto end = [this](int body) {
        const TPlanet* planet = body == SunCenter ? nullptr : Planet(body);
        return planet != nullptr ? planet->Position : TVector3{};
    };
    const TVector3 a = end(line.From);
    TVector3 b = end(line.To);
    const Extended length = VectorLength(VectorSub(b, a));
    // Lines shorter than a twentieth of Dim are skipped. This also keeps a length of zero out of
    // the division that follows.
    if (!line.Visible || !view_.IsInView(a) || length < view_.Dim() / 20) return;
    // An end out of view is pulled along the same direction to 1.5 * Dim from a. With Dim = 2 and
    // a length of 30 the factor is 0.1, so b lies 3 AU from a.
    if (!view_.IsInView(b)) b = VectorAdd(a, VectorScale(VectorSub(b, a), 1.5L * view_.Dim() / length));
    canvas_->SetPenStyle(TPenStyle::Solid);
    DrawLine3D(a, b, line.Color, false, false);
}

}  // namespace kestrane
