#include "model/SatelliteObjects.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/Moon.h"
#include "ephemeris/SatelliteCatalogue.h"
#include "ephemeris/Satellites.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "model/Planet.h"

namespace kestrane {

namespace {

// The catalogue entry of a satellite of one planet; ids outside [first, last]
// belong to another planet's theory, which would silently give the zero vector.
const TSatelliteConstants& ConstantsOf(std::int32_t id, std::int32_t first, std::int32_t last) {
    const TSatelliteConstants* constants = id >= first && id <= last ? FindSatelliteConstants(id) : nullptr;
    if (!constants) throw std::out_of_range("no satellite with id " + std::to_string(id) + " for this planet");
    return *constants;
}

}  // namespace

// ---- TSatellite -------------------------------------------------------------

TSatellite::TSatellite(std::string name, TPlanet* planet, TColor color)
    : TAstronomialObject(std::move(name), color, SatelliteId), Planet(planet) {}

void TSatellite::Calculate(Extended jd) {
    CalculatePosition(jd);
    outlineJD_ = jd;
    outlineCurrent_ = false;
}

const TSatelliteOutline& TSatellite::Outline() const {
    if (!outlineCurrent_) {
        const TFrameCachesKept callersCaches;
        // The theories' first turn uses the cached obliquity: the outline
        // starts from the state that the position leaves.
        Obliquity(ObliquityDateAfter(outlineJD_, false));
        CalculateOutline(outlineJD_, outline_);
        outlineCurrent_ = true;
    }
    return outline_;
}

TVector3 TSatellite::GetOrbitPoint(int k) const {
    if (k < 1 || k > OrbitPointCount) throw std::out_of_range("orbit point index out of range");
    return Outline()[static_cast<std::size_t>(k - 1)];
}

Extended TSatellite::PlanetocentricDistance() const {
    return VectorLength(Position);
}

// ---- TEarthMoon -------------------------------------------------------------

TEarthMoon::TEarthMoon(TPlanet* planet, TColor color) : TSatellite("Moon", planet, color) {
    Id = MoonId;
    Period = 27.3L;
    Mass = 7.35e22L;
    Diameter = 3475.996268172L;
    SemiMajorAxis = 384400;
    Eccentricity = 0.0549L;
    Inclination = 5.15L;
}

void TEarthMoon::CalculatePosition(Extended jd) {
    MoonEclipticOfDate(Position, polar_, jd);
    // The descriptive constants follow the mean orbit of the date.
    const TMoonMeanOrbit orbit = MoonMeanElements(jd);
    SemiMajorAxis = orbit.SemiMajorAxis * AstronomicalUnitKmIau1976;
    Eccentricity = orbit.Eccentricity;
    Inclination = RadToDeg(NormalizePi(orbit.Inclination));
    Node = RadToDeg(Normalize2Pi(orbit.Node));
    Perigee = RadToDeg(Normalize2Pi(orbit.Perigee));
}

void TEarthMoon::CalculateOutline(Extended jd, TSatelliteOutline& points) const {
    for (int k = 1; k <= OrbitPointCount; ++k) {
        TSpherical unused;
        MoonEclipticOfDate(points[static_cast<std::size_t>(k - 1)], unused, OrbitPointDate(jd, k));
    }
}

// The lunar series sets the obliquity of the date it computes.
Extended TEarthMoon::ObliquityDateAfter(Extended jd, bool withOutline) const {
    return withOutline ? OrbitPointDate(jd, OrbitPointCount) : jd;
}

// ---- TTheorySatellite -------------------------------------------------------

TTheorySatellite::TTheorySatellite(std::int32_t id, TPlanet* planet, TColor color, TheoryFunction theory)
    : TSatellite(std::string(), planet, color), theory_(theory) {
    Id = id;
}

TVector3 TTheorySatellite::PositionOfDate(Extended jd) const {
    const TVector3 j2000 = theory_(Id, jd);
    if (j2000 == TVector3{}) return {};
    // The theory leaves the obliquity cache at J2000.0, which the first turn
    // uses; precessing to jd leaves it at jd for the turn back to the ecliptic.
    const TVector3 equatorial = EclipticToEquatorialVector(j2000);
    TSpherical unused;
    const TVector3 ofDate = Precess(equatorial, -1, unused, jd);
    return EquatorialToEclipticVector(ofDate);
}

void TTheorySatellite::CalculatePosition(Extended jd) {
    Position = PositionOfDate(jd);
}

void TTheorySatellite::CalculateOutline(Extended jd, TSatelliteOutline& points) const {
    for (int k = 1; k <= OrbitPointCount; ++k)
        points[static_cast<std::size_t>(k - 1)] = PositionOfDate(OrbitPointDate(jd, k));
}

// The theory leaves the cache at JD 2451544.5 and the precession to the date
// then sets the date's obliquity, except at J2000.0 itself, where precession is
// the identity and leaves the cache alone.
Extended TTheorySatellite::ObliquityDateAfter(Extended jd, bool withOutline) const {
    const Extended last = withOutline ? OrbitPointDate(jd, OrbitPointCount) : jd;
    return last == EpochJ2000 ? SatelliteFrameJD : last;
}

namespace {

// Copies the catalogue constants into a new satellite of the given planet.
void ApplyConstants(TSatellite& satellite, const TSatelliteConstants& constants) {
    satellite.Name = constants.Name;
    satellite.Designation = constants.Designation;
    satellite.Period = constants.Period;
    satellite.Mass = satellite.Planet ? constants.MassRatio * satellite.Planet->Mass : 0;
    satellite.Diameter = constants.Diameter;
    satellite.SemiMajorAxis = constants.SemiMajorAxis;
    satellite.Eccentricity = constants.Eccentricity;
    satellite.Inclination = constants.Inclination;
}

}  // namespace

TJupiterMoon::TJupiterMoon(std::int32_t id, TPlanet* planet, TColor color)
    : TTheorySatellite(id, planet, color, &JupiterSatellitePosition) {
    ApplyConstants(*this, ConstantsOf(id, 140, 143));
}

TSaturnMoon::TSaturnMoon(std::int32_t id, TPlanet* planet, TColor color)
    : TTheorySatellite(id, planet, color, &SaturnSatellitePosition) {
    ApplyConstants(*this, ConstantsOf(id, 156, 167));
}

TUranusMoon::TUranusMoon(std::int32_t id, TPlanet* planet, TColor color)
    : TTheorySatellite(id, planet, color, &UranusSatellitePosition) {
    ApplyConstants(*this, ConstantsOf(id, 170, 174));
}

}  // namespace kestrane
