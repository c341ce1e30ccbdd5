// The orbit layer of a picture: dotted orbits of planets and minor bodies,
// perpendiculars to the ecliptic, apsis marks with the next passage dates,
// lines of nodes and spacecraft trajectories; and the same marks for the
// satellites' orbits, drawn with each satellite.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ColorScheme.h"
#include "engine/DotProjection.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"
#include "ephemeris/Poles.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

// The ids of Telesto, Calypso and Helene, which share the orbits of Tethys
// and Dione: their orbits are not drawn.
bool SharesAnotherOrbit(int id) {
    return id == 159 || id == 160 || id == 162;
}

int SignOf(Extended z) {
    return z > 0 ? 1 : (z < 0 ? -1 : 0);
}

struct TNodes {
    TVector3 First, Second;
};

template <typename PointOf>
TVector3 NodeOnSegment(PointOf point, int k) {
    const TVector3 a = point(k), b = point(k + 1);
    const Extended dz = b.Z - a.Z;
    if (dz == 0) return a;
    const Extended f = std::abs(a.Z) / std::abs(dz);
    return VectorAdd(a, VectorScale(VectorSub(b, a), f));
}

// The two crossings of the plane Z = 0 by an outline of points 1..360.
template <typename PointOf>
std::optional<TNodes> FindNodes(PointOf point) {
    auto nextChange = [&](int from) {
        for (int k = from; k <= OrbitPointCount - 1; ++k) {
            if (SignOf(point(k).Z) != SignOf(point(k + 1).Z)) return k;
        }
        return 0;
    };
    const int first = nextChange(1);
    if (first == 0) return std::nullopt;
    const int second = nextChange(first + 1);
    TNodes nodes;
    nodes.First = NodeOnSegment(point, first);
    nodes.Second = second == 0 ? nodes.First : NodeOnSegment(point, second);
    return nodes;
}

// The first passage date from `near` (called with jd, jd + period, ...) that
// is not earlier than jd; none when the tables end or nothing is found soon.
template <typename Near>
std::optional<Extended> NextPassage(Near near, Extended jd, Extended period) {
    constexpr int MaxPeriods = 8;
    for (int k = 0; k < MaxPeriods; ++k) {
        const Extended t = near(jd + k * period);
        if (t < 0) return std::nullopt;  // after the last tabulated passage
        if (t >= jd) return t;
    }
    return std::nullopt;
}

}  // namespace

Extended TSolarSystem::OpenOrbitReach() const {
    // Every point of the view lies within its half width times sqrt(3) of its
    // centre (the 3D view turns the cube of that half width).
    return VectorLength(view_.ViewCenter()) + 1.75L * view_.Dim();
}

int TSolarSystem::OrbitStep(Extended size) const {
    const Extended dim = view_.Dim();
    int q = 0;
    if (size > dim / 5) q = 4;
    if (size > dim / 4) q = 3;
    if (size > dim / 3) q = 2;
    if (size > dim / 2) q = 1;
    return q;
}

void TSolarSystem::DrawOrbitLayer() {
    if (!ShowOrbits) return;
    if (ShowPerpendiculars) {
        for (const auto& body : PlanetsList) {
            if (auto* orbital = dynamic_cast<TOrbitalObject*>(body.get())) DrawPerpendiculars(*orbital);
        }
        if (canShowObjects_) {
            for (const auto& body : AsteroidsList) {
                if (auto* orbital = dynamic_cast<TOrbitalObject*>(body.get())) DrawPerpendiculars(*orbital);
            }
        }
    }
    DrawOrbits(PlanetsList);
    for (const auto& spacecraft : SpacecraftsList) DrawTrajectory(*spacecraft);
    if (canShowObjects_) DrawOrbits(AsteroidsList);
}

int TSolarSystem::OrbitDotStep(const TOrbitalObject& body) const {
    // An open orbit's outline covers only the view's reach: every point counts.
    if (!body.HasEllipticOrbit()) return 1;
    int q = OrbitStep(body.OrbitElements().SemiMajorAxis);
    // Denser for very eccentric orbits, and always drawn.
    const Extended e = body.OrbitElements().Eccentricity;
    if (e > 0.7L) --q;
    if (e > 0.8L) --q;
    if (e > 0.9L) --q;
    return std::max(q, 1);
}

void TSolarSystem::DrawOrbits(const TOEObjectList& list) {
    // A body whose elements no conic motion can move has no orbit to draw.
    std::vector<TOrbitalObject*> bodies;
    for (const auto& body : list) {
        auto* orbital = dynamic_cast<TOrbitalObject*>(body.get());
        if (orbital != nullptr && orbital->Visible && orbital->HasOrbit()) bodies.push_back(orbital);
    }
    const Extended reach = OpenOrbitReach();
    if (bodies.empty()) return;
    // Each orbit's outline and dot pixels come from one task of the worker
    // pool (the projection in double precision, as the outline is), a batch
    // of bodies at a time; this thread then draws each body's apsides, line
    // of nodes and dots in list order, so the picture does not depend on the
    // threads and the pixels in hand never exceed one batch.
    const TDotProjection projection(view_);
    const std::span<const TScreenPoint> pattern = DotPattern(markerSize_);
    std::vector<std::vector<TScreenPoint>> dots(std::min(bodies.size(), OrbitsPerBatch));
    for (std::size_t first = 0; first < bodies.size(); first += OrbitsPerBatch) {
        const std::size_t count = std::min(OrbitsPerBatch, bodies.size() - first);
        TWorkerPool::Shared().Run((count + OrbitsPerTask - 1) / OrbitsPerTask, [&](std::size_t task) {
            TOrbitOutline outline;
            const std::size_t end = std::min(count, (task + 1) * OrbitsPerTask);
            for (std::size_t i = task * OrbitsPerTask; i < end; ++i) {
                const TOrbitalObject& body = *bodies[first + i];
                std::vector<TScreenPoint>& pixels = dots[i];
                pixels.clear();
                // The orbit lies between perihelion and aphelion distance (an
                // open one beyond perihelion).
                const Extended a = body.OrbitElements().SemiMajorAxis, e = body.OrbitElements().Eccentricity;
                const bool closed = body.HasEllipticOrbit();
                const Extended rMin = closed ? a * (1 - e) : PerihelionDistance(body.OrbitElements());
                const Extended rMax = closed ? a * (1 + e) : std::max(reach, rMin);
                if (!projection.ShellMayBeInView(static_cast<double>(rMin), static_cast<double>(rMax))) continue;
                body.ComputeOutline(outline, reach);
                ForEachVisitedPoint(OrbitDotStep(body), [&](int k) {
                    const TPositionBlock& block = outline.Blocks[static_cast<std::size_t>(k - 1) / KeplerLanes];
                    const std::size_t lane = static_cast<std::size_t>(k - 1) % KeplerLanes;
                    TScreenPoint p;
                    if (!projection.Pixel(block.X[lane], block.Y[lane], block.Z[lane], p)) return;
                    for (const TScreenPoint& d : pattern) pixels.push_back({p.X + d.X, p.Y + d.Y});
                });
            }
        });
        for (std::size_t i = 0; i < count; ++i) {
            TOrbitalObject& body = *bodies[first + i];
            if (body.HasEllipticOrbit() && OrbitStep(body.OrbitElements().SemiMajorAxis) > 0) {
                DrawApsides(body);
                DrawLineOfNodes(body);
            }
            canvas_->SetPixels(dots[i], ShownColor(body.Color));
        }
    }
}

void TSolarSystem::DrawPerpendiculars(TOrbitalObject& body) {
    if (!body.Visible || !ShowOrbits || !ShowPerpendiculars || !body.HasOrbit()) return;
    const int q = body.HasEllipticOrbit() ? OrbitStep(body.OrbitElements().SemiMajorAxis) : 4;
    if (q == 0) return;
    canvas_->SetPenStyle(TPenStyle::Solid);
    const TColor color = ShownColor(PerpendicularColor);
    TOrbitOutline outline;
    body.ComputeOutline(outline, OpenOrbitReach());
    ForEachVisitedPoint(q, [&](int k) {
        const TVector3 point = outline.Point(k);
        if (view_.IsInView(point)) DrawLine3D(point, {point.X, point.Y, 0}, color, false, false);
    });
}

void TSolarSystem::DrawApsisMark(const TVector3& point, TColor color, const std::string& text) {
    const TScreenPoint p = view_.WorldToScreen(point);
    const int r = DotRadius();
    canvas_->SetPenStyle(TPenStyle::Clear);
    canvas_->SetBrushStyle(TBrushStyle::Clear);
    canvas_->SetFontColor(color);
    const int h = canvas_->TextHeight("0");
    canvas_->TextOut(p.X + 4, p.Y - h / 2, text);
    canvas_->SetBrushStyle(TBrushStyle::Solid);
    canvas_->SetBrushColor(color);
    canvas_->Ellipse(p.X - r, p.Y - r, p.X + r + 1, p.Y + r + 1);
    canvas_->SetBrushStyle(TBrushStyle::Clear);
    canvas_->SetPenStyle(TPenStyle::Solid);
}

void TSolarSystem::DrawApsides(TOrbitalObject& body) {
    if (!body.Visible || !ShowApsides || !body.HasEllipticOrbit()) return;
    TOrbitalElements elements = body.OrbitElements();
    elements.MeanLongitude = elements.Perihelion;
    const TVector3 perihelion = ElementsToPosition(elements, elements.Epoch);
    if (!view_.IsInView(perihelion)) return;
    elements.MeanLongitude = elements.Perihelion + 180;
    const TVector3 aphelion = ElementsToPosition(elements, elements.Epoch);
    if (!view_.IsInView(aphelion)) return;
    const TColor color = ShownDecoration(body.Color);

    std::string perihelionText = "P", aphelionText = "A";
    if (body.Id >= 0 && body.Id <= 7) {
        const Extended period = 360 / body.OrbitElements().DailyMotion;
        const int id = body.Id;
        const auto tp = NextPassage([id](Extended t) { return PerihelionNear(id, t); }, jd_, period);
        const auto ta = NextPassage([id](Extended t) { return AphelionNext(id, t); }, jd_, period);
        // After the last tabulated passage (Uranus, Neptune) the mark is the bare letter.
        if (tp) perihelionText = "P  (" + DateText(JDToDateRec(0, *tp)) + ")";
        if (ta) aphelionText = "A  (" + DateText(JDToDateRec(0, *ta)) + ")";
    }
    DrawApsisMark(perihelion, color, perihelionText);
    DrawApsisMark(aphelion, color, aphelionText);
}

void TSolarSystem::DrawLineOfNodes(TOrbitalObject& body) {
    if (!body.Visible || !ShowLineOfNodes || !body.HasEllipticOrbit()) return;
    TOrbitOutline outline;
    body.ComputeOutline(outline);
    const auto nodes = FindNodes([&](int k) { return outline.Point(k); });
    if (!nodes || !view_.IsInView(nodes->First) || !view_.IsInView(nodes->Second)) return;
    canvas_->SetPenStyle(TPenStyle::Solid);
    const TColor color = ShownDecoration(body.Color);
    DrawLine3D({}, nodes->First, color, false, false);
    DrawLine3D({}, nodes->Second, color, false, false);
}

void TSolarSystem::DrawTrajectory(TSpacecraft& spacecraft) {
    const bool planetCentered = centerObject_ >= 0 && centerObject_ < PlanetCount;
    const TSpacecraftPositionList* track = &spacecraft.Track;
    bool planetocentric = false;
    if (planetCentered && view_.Dim() <= 0.2L && ShowPlanetocentricTrajectories) {
        const auto& planetTrack = spacecraft.PlanetTracks[static_cast<std::size_t>(centerObject_)];
        if (planetTrack.Count() > 0 && planetTrack.Start <= jd_ && jd_ <= planetTrack.End) {
            track = &planetTrack;
            planetocentric = true;
        }
    }
    if (!spacecraft.Visible || !ShowSpacecrafts || !ShowOrbits) return;
    if (SpacecraftTrajectoryMode == TSpacecraftTrajectoryMode::stmNone) return;
    if (jd_ < track->Start || jd_ > track->End) return;

    Extended t1 = track->Start, t2 = track->End;
    switch (SpacecraftTrajectoryMode) {
        case TSpacecraftTrajectoryMode::stmPast: t2 = jd_; break;
        case TSpacecraftTrajectoryMode::stmFuture: t1 = jd_; break;
        case TSpacecraftTrajectoryMode::stmUser:
            t1 = std::max(jd_ - SpacecraftTrajectoryPast, track->Start);
            t2 = std::min(jd_ + SpacecraftTrajectoryFuture, track->End);
            break;
        default: break;
    }
    const TColor color = ShownColor(spacecraft.Color);
    if (planetocentric) {
        static constexpr const char* Caption = "planetocentric trajectory";
        canvas_->SetFontColor(color);
        canvas_->SetBrushStyle(TBrushStyle::Clear);
        const int x = view_.Left() + view_.Width() - canvas_->TextWidth(Caption) - 5;
        const int y = view_.Top() + view_.Height() - canvas_->TextHeight(Caption) - 3;
        canvas_->TextOut(x, y, Caption);
    }
    // Compared in the points' own precision: a point at either end of the
    // window stays in it.
    const double first = static_cast<double>(t1), last = static_cast<double>(t2);
    for (const auto& tabulated : track->Points) {
        if (tabulated.JD < first || tabulated.JD > last) continue;
        TVector3 point = spacecraft.PositionOfDate({tabulated.X, tabulated.Y, tabulated.Z}, jd_);
        if (planetocentric) point = VectorAdd(point, view_.Center());
        const TScreenPoint p = view_.WorldToScreen(point);
        if (view_.IsInside(p)) PlotPoint(p.X, p.Y, color);
    }
}

int TSolarSystem::SatelliteOrbitStep(const TSatellite& satellite) const {
    if (!satellite.Visible || !ShowSatellites || !ShowOrbits) return 0;
    if (satellite.Planet == nullptr || !satellite.Planet->Visible || SharesAnotherOrbit(satellite.Id)) return 0;
    return OrbitStep(satellite.PlanetocentricDistance());
}

void TSolarSystem::ComputeDrawnSatelliteOutlines() {
    // The satellites that DrawBodyLayer will draw with their orbits: their
    // outlines are computed here on the worker pool, each on one thread,
    // instead of one after another in the drawing. Each outline equals the
    // one computed on this thread (TSatellite::Outline).
    std::vector<const TSatellite*> drawn;
    for (const auto& body : PlanetsList) {
        const auto* planet = dynamic_cast<const TPlanet*>(body.get());
        if (planet == nullptr || !PlanetDrawn(*planet)) continue;
        for (const auto& satellite : planet->Satellites) {
            if (SatelliteDrawn(*satellite) && SatelliteOrbitStep(*satellite) > 0) drawn.push_back(satellite.get());
        }
    }
    TWorkerPool::Shared().Run(drawn.size(), [&drawn](std::size_t i) { drawn[i]->Outline(); });
}

void TSolarSystem::DrawSatelliteOrbit(TSatellite& satellite) {
    const int q = SatelliteOrbitStep(satellite);
    if (q == 0) return;
    DrawSatellitePerpendiculars(satellite);
    DrawSatelliteApsides(satellite);
    DrawSatelliteLineOfNodes(satellite);
    const TVector3 base = satellite.Planet->Position;
    const TColor color = ShownColor(satellite.Color);
    ForEachVisitedPoint(q, [&](int k) {
        const TScreenPoint p = view_.WorldToScreen(VectorAdd(satellite.GetOrbitPoint(k), base));
        if (view_.IsInside(p)) PlotPoint(p.X, p.Y, color);
    });
}

void TSolarSystem::DrawSatellitePerpendiculars(TSatellite& satellite) {
    if (!satellite.Visible || !ShowSatellites || !ShowOrbits || !ShowPerpendiculars) return;
    if (satellite.Planet == nullptr || !satellite.Planet->Visible || SharesAnotherOrbit(satellite.Id)) return;
    // Denser than the orbit's own step: 4 at the smallest size, at most 1.
    const Extended d = satellite.PlanetocentricDistance(), dim = view_.Dim();
    int q = 4;
    if (d > dim / 5) q = 3;
    if (d > dim / 4) q = 2;
    if (d > dim / 3) q = 1;
    if (d > dim / 2) q = 1;
    canvas_->SetPenStyle(TPenStyle::Solid);
    const TColor color = ShownColor(PerpendicularColor);
    const TVector3 base = satellite.Planet->Position;
    ForEachVisitedPoint(q, [&](int k) {
        const TVector3 point = VectorAdd(satellite.GetOrbitPoint(k), base);
        DrawLine3D(point, {point.X, point.Y, base.Z}, color, false, false);
    });
}

void TSolarSystem::DrawSatelliteApsides(TSatellite& satellite) {
    if (!satellite.Visible || !ShowApsides || satellite.Planet == nullptr) return;
    std::array<Extended, OrbitPointCount + 1> distance{};
    distance[0] = satellite.PlanetocentricDistance();
    for (int k = 1; k <= OrbitPointCount; ++k) distance[k] = VectorLength(satellite.GetOrbitPoint(k));
    int periapsis = 0, apoapsis = 0;
    for (int k = 1; k <= OrbitPointCount - 2 && periapsis == 0; ++k) {
        if (distance[k] <= distance[k - 1] && distance[k] <= distance[k + 1]) periapsis = k;
    }
    for (int k = 1; k <= OrbitPointCount - 2 && apoapsis == 0; ++k) {
        if (distance[k] >= distance[k - 1] && distance[k] >= distance[k + 1]) apoapsis = k;
    }
    if (periapsis == 0 || apoapsis == 0) return;
    if (!(distance[apoapsis] > distance[periapsis])) return;  // a circular orbit
    const TVector3 base = satellite.Planet->Position;
    const TVector3 periPoint = VectorAdd(satellite.GetOrbitPoint(periapsis), base);
    const TVector3 apoPoint = VectorAdd(satellite.GetOrbitPoint(apoapsis), base);
    if (!view_.IsInView(periPoint) || !view_.IsInView(apoPoint)) return;
    const TColor color = ShownColor(satellite.Color);
    auto dateOf = [&](int k) {
        const TDateRec date = JDToDateRec(0, jd_ + k * satellite.Period / (OrbitPointCount - 1));
        return satellite.Period > 5 ? DateText(date) : DateTimeText(date);
    };
    DrawApsisMark(periPoint, color, "P  (" + dateOf(periapsis) + ")");
    DrawApsisMark(apoPoint, color, "A  (" + dateOf(apoapsis) + ")");
}

void TSolarSystem::DrawSatelliteLineOfNodes(TSatellite& satellite) {
    if (!satellite.Visible || !ShowLineOfNodes || satellite.Planet == nullptr) return;
    const auto nodes = FindNodes([&](int k) { return satellite.GetOrbitPoint(k); });
    if (!nodes) return;
    const TVector3 base = satellite.Planet->Position;
    const TVector3 first = VectorAdd(nodes->First, base), second = VectorAdd(nodes->Second, base);
    if (!view_.IsInView(first) || !view_.IsInView(second)) return;
    canvas_->SetPenStyle(TPenStyle::Solid);
    const TColor color = ShownDecoration(satellite.Color);
    DrawLine3D(base, first, color, false, false);
    DrawLine3D(base, second, color, false, false);
}

}  // namespace kestrane
