// Miranda, Ariel, Umbriel, Titania and Oberon (GUST86, Laskar and Jacobson
// 1987, in the truncated form of the Explanatory Supplement): mean longitudes
// and slowly turning eccentricity and inclination pairs in Uranus's equator,
// moved on a Kepler ellipse in that equator, turned to the Earth's equator of
// B1950.0 and carried to the ecliptic of J2000.0.

#include <cmath>

#include "ephemeris/Elements.h"
#include "ephemeris/SatelliteCatalogue.h"
#include "ephemeris/Satellites.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

constexpr int kUranus = 6;  // planet index of the mass table

// Uranus's equator on the Earth's equator of B1950.0, degrees: the theory's
// pole of the satellites' plane at RA 76.6067, Dec 15.0320 of B1950.0 puts its
// ascending node at RA + 90 and its tilt at 90 - Dec.
constexpr Extended kEquatorNode = 166.6067L;
constexpr Extended kEquatorInclination = 74.968L;

// Semi-major axis from Kepler's third law.
constexpr Extended kGravitation = 6.6722e-11L;  // m^3 kg^-1 s^-2
constexpr Extended kFourPiSquared = 39.47841760435743L;
constexpr Extended kMetresPerAU = AstronomicalUnitKmIau1976 * 1000;

// An angle Phase + Rate t: radians, radians per day, t in days from JD 2444239.5.
struct TAngle {
    Extended Phase, Rate;
    Extended At(Extended t) const { return Phase + Rate * t; }
};

// One term of a pair: Sign * Coefficient * (cos, sin) of the angle.
struct TPairTerm {
    int Sign;
    Extended Coefficient;
    TAngle Argument;
};

// One periodic term of the mean longitude: Coefficient * sin of the angle.
struct TLongitudeTerm {
    Extended Coefficient;
    TAngle Argument;
};

// The theory of one satellite. Unused trailing terms have coefficient 0.
struct TUranianSeries {
    int Id;
    TAngle MeanLongitude;  // the linear part of lambda
    TLongitudeTerm LongitudeTerms[3];
    TPairTerm Eccentricity[5];  // (k, h) = e (cos, sin) of the longitude of pericentre
    TPairTerm Inclination[2];   // (q, p) = s (cos, sin) of the node, sin i = 2 s
    Extended MeanMotion;        // n, radians per day
    Extended MassRatio;         // satellite / Uranus
};

// The angles of the periodic terms are combinations of the linear mean
// longitudes N1..N5 and of the secular modes of the five orbits, and their
// rates, in radians per day like the mean motions, follow from those: the
// near-resonance N1 - 3 N2 + 2 N3 (-0.00137079) and its multiples, the forced
// terms -N1 + 2 N2, 2 N4 - N3, 3 N5 - 2 N4 and N1, the apsidal modes (Miranda
// +20.08 deg/year, as Uranus's oblateness demands) and the nodal modes
// (Miranda -20.31 deg/year).
constexpr TAngle kResonance1{1.32L, -0.00137079L};  // N1 - 3 N2 + 2 N3
constexpr TAngle kResonance2{2.64L, -0.00274158L};
constexpr TAngle kResonance3{3.97L, -0.00411237L};
constexpr TAngle kApsides1{0.61L, 0.00095963089L};
constexpr TAngle kApsides2{2.41L, 0.00029705794L};
constexpr TAngle kApsides3{2.07L, 0.00013691890L};
constexpr TAngle kApsides4{0.74L, 0.000099307252L};
constexpr TAngle kApsides5{0.43L, 0.000018449360L};
constexpr TAngle kNodes1{5.7L, -0.00097043169L};
constexpr TAngle kNodes2{0.4L, -0.00030049170L};
constexpr TAngle kNodes3{0.59L, -0.00013550493L};
constexpr TAngle kNodes4{1.75L, -0.000088050862L};
constexpr TAngle kNodes5{4.21L, -0.000012386620L};
constexpr TAngle kMirandaAriel{0.15L, 0.54071449L};      // -N1 + 2 N2
constexpr TAngle kMiranda{-0.23805158L, 4.44519055L};    // N1
constexpr TAngle kUmbrielTitania{5.71L, -0.072711090L};  // 2 N4 - N3
constexpr TAngle kTitaniaOberon{1.82L, -0.043360660L};   // 3 N5 - 2 N4

// clang-format off
constexpr TUranianSeries kSeries[] = {
    {170,  // Miranda
     kMiranda,
     {{0.02547217L, kResonance1}, {-0.00308831L, kResonance2}, {-0.0003181L, kResonance3}},
     {{+1, 0.00131238L, kApsides1},
      {-1, 0.00012331L, kMirandaAriel},
      {-1, 0.0001941L, kMiranda},
      {}, {}},
     {{+1, 0.03787171L, kNodes1}, {}},
     4.44352267L, 7.5e-7L},
    {171,  // Ariel
     {3.09804641L, 2.49295252L},
     {{-0.0018605L, kResonance1}, {0.00021999L, kResonance2}, {}},
     {{+1, 0.00118763L, kApsides2}, {+1, 0.00086159L, kApsides3}, {}, {}, {}},
     {{+1, 0.00035825L, kNodes2}, {+1, 0.00029008L, kNodes3}},
     2.49254257L, 1.49e-5L},
    {172,  // Umbriel
     {2.28540169L, 1.51614811L},
     {{0.00066057L, kResonance1}, {}, {}},
     {{-1, 0.00022795L, kApsides2},
      {+1, 0.00390469L, kApsides3},
      {+1, 0.00030917L, kApsides4},
      {+1, 0.00022192L, kApsides5},
      {+1, 0.00054923L, kUmbrielTitania}},
     {{+1, 0.00111336L, kNodes3}, {+1, 0.00035014L, kNodes4}},
     1.5159549L, 1.45e-5L},
    {173,  // Titania
     {0.85635879L, 0.72171851L},
     {{}, {}, {}},
     {{+1, 0.00093281L, kApsides4}, {+1, 0.00112089L, kApsides5}, {+1, 0.00079343L, kTitaniaOberon}, {}, {}},
     {{+1, 0.00068572L, kNodes4}, {+1, 0.00037832L, kNodes5}},
     0.72166316L, 3.97e-5L},
    {174,  // Oberon
     {-0.9155918L, 0.46669212L},
     {{}, {}, {}},
     {{-1, 0.00075868L, kApsides4}, {+1, 0.00139734L, kApsides5}, {-1, 0.00098726L, kTitaniaOberon}, {}, {}},
     {{-1, 0.00059633L, kNodes4}, {+1, 0.00045169L, kNodes5}},
     0.46658054L, 3.45e-5L},
};
// clang-format on

const TUranianSeries* FindSeries(int id) {
    for (const TUranianSeries& s : kSeries)
        if (s.Id == id) return &s;
    return nullptr;
}

// Semi-major axis (AU) of a satellite of the given period (days) and mass ratio.
Extended UranianSemiMajorAxis(Extended period, Extended massRatio) {
    const Extended seconds = period * SecondsPerDay;
    const Extended gm = kGravitation * BodyMass(kUranus);
    return Power(seconds * seconds * (1 + massRatio) / (kFourPiSquared / gm), 1.0L / 3) / kMetresPerAU;
}

// The satellite's element set for t, referred to Uranus's equator with x
// towards the theory's origin of longitudes; Epoch = jd.
TOrbitalElements EquatorialElements(const TUranianSeries& s, Extended t, Extended jd) {
    Extended lambda = s.MeanLongitude.At(t);
    for (const TLongitudeTerm& term : s.LongitudeTerms) lambda += term.Coefficient * Sin(term.Argument.At(t));
    Extended k = 0, h = 0, q = 0, p = 0;
    for (const TPairTerm& term : s.Eccentricity)
        if (term.Coefficient != 0) AddPeriodicTerm(term.Sign, k, h, term.Argument.At(t), term.Coefficient);
    for (const TPairTerm& term : s.Inclination)
        if (term.Coefficient != 0) AddPeriodicTerm(term.Sign, q, p, term.Argument.At(t), term.Coefficient);
    TOrbitalElements el;
    el.Epoch = jd;
    el.SemiMajorAxis = UranianSemiMajorAxis(FindSatelliteConstants(s.Id)->Period, s.MassRatio);
    el.DailyMotion = RadToDeg(s.MeanMotion);
    el.Eccentricity = std::sqrt(k * k + h * h);
    el.Perihelion = RadToDeg(ArcTan2(h, k));
    el.Node = RadToDeg(ArcTan2(p, q));
    el.Inclination = RadToDeg(ArcSin(2 * std::sqrt(q * q + p * p)));
    el.MeanLongitude = RadToDeg(lambda);
    return el;
}

}  // namespace

TVector3 UranusSatellitePosition(int id, Extended jd) {
    const TUranianSeries* series = FindSeries(id);
    if (series == nullptr) return {};
    const Extended t = jd - 2444239.5L;
    TVector3 v = ElementsToPosition(EquatorialElements(*series, t, jd), jd);
    // The theory counts its longitudes from the descending node of Uranus's
    // equator on the Earth's equator: half a turn about the pole brings x to
    // the ascending node, then the equator's tilt and node take v to the
    // Earth's equator of B1950.0.
    RotateVector(2, v, Pi);
    RotateVector(0, v, DegToRad(kEquatorInclination));
    RotateVector(2, v, DegToRad(kEquatorNode));
    return SatelliteEquatorialB1950ToJ2000(v);
}

}  // namespace kestrane
