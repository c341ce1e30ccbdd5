// Tracks of bodies with date marks, drawn over the scene.

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ColorScheme.h"
#include "engine/SolarSystem.h"
#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "ephemeris/PlanetPosition.h"
#include "foundation/Constants.h"
#include "foundation/Matrices.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

// The positions of tracked bodies come from the same functions as their
// Calculate, without touching the bodies: a picture leaves the scene as it was.
struct TTrackedBody {
    int Planet = -1;                              // 0..8
    bool Moon = false;                            // around planet 0
    const TOEObject* Minor = nullptr;             // a named minor body
    const TTheorySatellite* Satellite = nullptr;  // a satellite of Jupiter, Saturn or Uranus
    int SatellitePlanet = -1;                     // its planet, 0..8
    const TSpacecraft* Spacecraft = nullptr;
    TColor Color = 0;
    // Whether the path is the body's motion around its planet, drawn about
    // the planet's place of the scene's date whatever the centre (satellites).
    bool AroundPlanet() const { return Satellite != nullptr; }
};

TVector3 PlanetPlace(int planet, Extended jd) {
    TVector3 place;
    TSpherical polar;
    PlanetEclipticOfDate(planet, place, polar, jd);
    return place;
}

// Heliocentric (the Moon, planets, minor bodies, spacecraft) or planetocentric
// (other satellites) place, AU, ecliptic of jd; none where the body has no place.
std::optional<TVector3> BodyPlace(const TTrackedBody& body, Extended jd) {
    if (body.Planet >= 0) return PlanetPlace(body.Planet, jd);
    if (body.Moon) {
        TVector3 moon;
        TSpherical polar;
        MoonEclipticOfDate(moon, polar, jd);
        return VectorAdd(PlanetPlace(0, jd), moon);
    }
    if (body.Minor != nullptr) return ElementsToPosition(body.Minor->Elements, jd);
    if (body.Satellite != nullptr) {
        const TVector3 place = body.Satellite->PositionOfDate(jd);
        if (place == TVector3{}) return std::nullopt;  // outside the theory's dates
        return place;
    }
    if (body.Spacecraft != nullptr) {
        TVector3 place;
        if (!body.Spacecraft->Track.Interpolate(jd, place) || place == TVector3{}) return std::nullopt;
        return body.Spacecraft->PositionOfDate(place, jd);
    }
    return std::nullopt;
}

std::optional<TTrackedBody> FindTrackedBody(const TSolarSystem& engine, const std::string& name) {
    const std::string wanted = LowerCase(name);
    TTrackedBody body;
    for (int i = 0; i < PlanetCount; ++i) {
        if (LowerCase(PlanetName(i)) == wanted) {
            body.Planet = i;
            body.Color = engine.GetObjectColor(i);
            return body;
        }
    }
    if (wanted == "moon") {
        body.Moon = true;
        const TPlanet* earth = engine.Planet(0);
        body.Color = earth != nullptr && earth->Satellites.Count() > 0 ? earth->Satellites[0].Color
                                                                       : engine.GetObjectColor(SatelliteColorSlot);
        return body;
    }
    for (int i = 0; i < PlanetCount; ++i) {
        const TPlanet* planet = engine.Planet(i);
        if (planet == nullptr) continue;
        for (const auto& satellite : planet->Satellites) {
            const auto* theory = dynamic_cast<const TTheorySatellite*>(satellite.get());
            if (theory != nullptr && LowerCase(theory->Name) == wanted) {
                body.Satellite = theory;
                body.SatellitePlanet = i;
                body.Color = theory->Color;
                return body;
            }
        }
    }
    for (std::size_t i = 0; i < engine.AsteroidsList.Count(); ++i) {
        const auto* minor = dynamic_cast<const TOEObject*>(&engine.AsteroidsList[i]);
        if (minor != nullptr && LowerCase(minor->Name) == wanted && minor->HasEllipticOrbit()) {
            body.Minor = minor;
            body.Color = minor->Color;
            return body;
        }
    }
    for (const auto& spacecraft : engine.SpacecraftsList) {
        if (LowerCase(spacecraft->Name) == wanted) {
            body.Spacecraft = spacecraft.get();
            body.Color = spacecraft->Color;
            return body;
        }
    }
    return std::nullopt;
}

// The dates the theories serve, as the scene's dates.
constexpr Extended LowestTrackJD = 990924.5L;
constexpr Extended HighestTrackJD = 3912515.5L;

// At most this many path points a track, whatever its span.
constexpr long MaxPathPoints = 20000;
constexpr long MaxMarks = 2000;

}  // namespace

Extended DefaultTrackStep(Extended halfSpan) {
    for (const Extended step : {1, 2, 5, 10, 15, 30, 60, 90, 180, 365}) {
        if (halfSpan <= 6 * step) return step;
    }
    return 365 * std::ceil(halfSpan / (6 * 365));
}

std::vector<std::string> TSolarSystem::TrackableBodies() const {
    std::vector<std::string> names;
    for (int i = 0; i < PlanetCount; ++i) names.emplace_back(PlanetName(i));
    names.emplace_back("Moon");
    for (int i = 0; i < PlanetCount; ++i) {
        const TPlanet* planet = Planet(i);
        if (planet == nullptr) continue;
        for (const auto& satellite : planet->Satellites) {
            if (dynamic_cast<const TTheorySatellite*>(satellite.get()) != nullptr) names.push_back(satellite->Name);
        }
    }
    for (std::size_t i = 0; i < AsteroidsList.Count(); ++i) {
        const auto* minor = dynamic_cast<const TOEObject*>(&AsteroidsList[i]);
        if (minor != nullptr && minor->HasEllipticOrbit()) names.push_back(minor->Name);
    }
    for (const auto& spacecraft : SpacecraftsList) names.push_back(spacecraft->Name);
    return names;
}

bool TSolarSystem::CanTrack(const std::string& body) const {
    return FindTrackedBody(*this, body).has_value();
}

namespace {

std::vector<TTrackPlace> TrackPoints(const TSolarSystem& engine, const TTrack& track, Extended spacing, long limit) {
    std::vector<TTrackPlace> points;
    const std::optional<TTrackedBody> body = FindTrackedBody(engine, track.Body);
    if (!body || !(track.HalfSpan > 0) || !(spacing > 0)) return points;
    // The satellite theories leave the frame caches at their own dates; the
    // scene's computations rely on the state the drawing found.
    const TFrameCachesKept callersCaches;
    // A satellite's path is its motion around its planet, drawn about the
    // planet's place now like its orbit; other paths are as seen from the
    // centre body.
    const int center = body->AroundPlanet() ? body->SatellitePlanet : engine.CenterObject();
    // The span and the marks are dates (UT); the places are those of the
    // theories' time scale, Delta T later, as the scene's own.
    const Extended now = engine.UniversalJD();
    const Extended deltaT = engine.AppliedDeltaT() / SecondsPerDay;
    const TVector3 centerNow = center >= 0 && center < PlanetCount ? PlanetPlace(center, engine.JD()) : TVector3{};
    const Extended first = now - std::min(track.HalfSpan, TTrack::MaxHalfSpan);
    const Extended last = now + std::min(track.HalfSpan, TTrack::MaxHalfSpan);
    const long count = std::min(limit, static_cast<long>(std::floor((last - first) / spacing + 1e-9L)) + 1);
    for (long k = 0; k < count; ++k) {
        const Extended jd = first + k * spacing;
        if (jd < LowestTrackJD || jd > HighestTrackJD) continue;
        const std::optional<TVector3> place = BodyPlace(*body, jd + deltaT);
        if (!place) continue;
        TVector3 seen = *place;
        if (body->AroundPlanet()) {
            seen = VectorAdd(seen, centerNow);
        } else if (center >= 0 && center < PlanetCount) {
            seen = VectorAdd(VectorSub(seen, PlanetPlace(center, jd + deltaT)), centerNow);
        }
        points.push_back({jd, seen});
    }
    return points;
}

}  // namespace

std::vector<TTrackPlace> TSolarSystem::TrackPath(const TTrack& track) const {
    const Extended spacing = std::min<Extended>(1, track.Step > 0 ? track.Step / 8 : 1);
    return TrackPoints(*this, track,
                       std::max(spacing, 2 * std::min(track.HalfSpan, TTrack::MaxHalfSpan) / MaxPathPoints),
                       MaxPathPoints + 1);
}

std::vector<TTrackPlace> TSolarSystem::TrackMarks(const TTrack& track) const {
    if (!(track.Step > 0)) return {};
    return TrackPoints(*this, track, std::max(track.Step, 2 * std::min(track.HalfSpan, TTrack::MaxHalfSpan) / MaxMarks),
                       MaxMarks + 1);
}

void TSolarSystem::DrawTracks() {
    for (const TTrack& track : Tracks) {
        const std::optional<TTrackedBody> body = FindTrackedBody(*this, track.Body);
        if (!body) continue;
        const TColor color = ShownColor(body->Color);
        canvas_->SetPenStyle(TPenStyle::Solid);
        canvas_->SetPenWidth(1);
        canvas_->SetPenColor(color);
        canvas_->SetBrushStyle(TBrushStyle::Solid);
        canvas_->SetBrushColor(color);
        canvas_->SetFontColor(color);
        const std::vector<TTrackPlace> path = TrackPath(track);
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TScreenPoint p = view_.WorldToScreen(path[i].Position);
            if (i == 0) {
                canvas_->MoveTo(p.X, p.Y);
            } else {
                canvas_->LineTo(p.X, p.Y);
            }
        }
        canvas_->SetBrushStyle(TBrushStyle::Clear);
        for (const TTrackPlace& mark : TrackMarks(track)) {
            const TScreenPoint p = view_.WorldToScreen(mark.Position);
            if (!view_.IsInside(p)) continue;
            canvas_->SetBrushStyle(TBrushStyle::Solid);
            canvas_->Ellipse(p.X - 2, p.Y - 2, p.X + 3, p.Y + 3);
            canvas_->SetBrushStyle(TBrushStyle::Clear);
            canvas_->TextOut(p.X + 4, p.Y - 4, DateText(JDToDateRec(0, mark.JD)));
        }
    }
}

}  // namespace kestrane
