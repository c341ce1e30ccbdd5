// Miranda, Ariel, Umbriel, Titania and Oberon: mean longitudes and slowly
// turning eccentricity and inclination pairs relative to Uranus's equator,
// made into an element set on the Earth's equator of B1950.0 and moved on a
// Kepler ellipse, then carried to the ecliptic of J2000.0.

#include <cmath>

#include "ephemeris/Elements.h"
#include "ephemeris/SatelliteCatalogue.h"
#include "ephemeris/Satellites.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

constexpr int kUranus = 6;  // planet index of the mass table

// Uranus's equator on the Earth's equator of B1950.0, degrees.
constexpr Extended kEquatorNode = 167.43L;
constexpr Extended kEquatorInclination = 74.9L;

// Semi-major axis from Kepler's third law.
constexpr Extended kGravitation = 6.6722e-11L;  // m^3 kg^-1 s^-2
constexpr Extended kFourPiSquared = 39.47841760435743L;
constexpr Extended kMetresPerAU = AstronomicalUnitKmIau1976 * 1000;

// The theory's quantities for one satellite at one date: lambda (rad), the
// eccentricity pair (k, h), the inclination pair (q, p), n (rad/day), the mass ratio m.
struct UranianOrbit {
    Extended lambda = 0, k = 0, h = 0, q = 0, p = 0, n = 0, m = 0;
};

// The Miranda..Umbriel mean longitudes share these slow arguments (radians).
Extended Slow1(Extended t) {
    return 1.32L - 0.000218167L * t;
}
Extended Slow2(Extended t) {
    return 2.64L - 0.000436336L * t;
}
Extended Slow3(Extended t) {
    return 3.97L - 0.000654502L * t;
}

bool OrbitAt(int id, Extended t, UranianOrbit& o) {
    switch (id) {
        case 170:  // Miranda
            o.lambda = 4.44519055L * t + 0.23805158L + 0.02547217L * Sin(Slow1(t)) - 0.00308831L * Sin(Slow2(t)) -
                       0.0003181L * Sin(Slow3(t));
            o.n = 4.44352267L;
            o.m = 7.5e-7L;
            AddPeriodicTerm(+1, o.k, o.h, 0.61L + 0.00015273L * t, 0.00131238L);
            AddPeriodicTerm(-1, o.k, o.h, 0.15L + 0.08606L * t, 0.00012331L);
            AddPeriodicTerm(-1, o.k, o.h, 6.04L + 0.709L * t, 0.0001941L);
            AddPeriodicTerm(+1, o.q, o.p, 5.7L + 0.000154449L * t, 0.03787171L);
            return true;
        case 171:  // Ariel
            o.lambda = 2.49295252L * t + 3.09804641L - 0.0018605L * Sin(Slow1(t)) + 0.00021999L * Sin(Slow2(t));
            o.n = 2.49254257L;
            o.m = 1.49e-5L;
            AddPeriodicTerm(+1, o.k, o.h, 2.41L + 0.00004727824L * t, 0.00118763L);
            AddPeriodicTerm(+1, o.k, o.h, 2.07L + 0.00002179316L * t, 0.00086159L);
            AddPeriodicTerm(+1, o.q, o.p, 0.4L - 0.00004782474L * t, 0.00035825L);
            AddPeriodicTerm(+1, o.q, o.p, 0.59L - 0.00002156628L * t, 0.00029008L);
            return true;
        case 172:  // Umbriel
            o.lambda = 1.51614811L * t + 2.28540169L + 0.00066057L * Sin(Slow1(t));
            o.n = 1.5159549L;
            o.m = 1.45e-5L;
            AddPeriodicTerm(-1, o.k, o.h, 2.41L + 0.00004727824L * t, 0.00022795L);
            AddPeriodicTerm(+1, o.k, o.h, 2.07L + 0.00002179132L * t, 0.00390469L);
            AddPeriodicTerm(+1, o.k, o.h, 0.74L + 0.00001580524L * t, 0.00030917L);
            AddPeriodicTerm(+1, o.k, o.h, 0.43L + 0.0000029363068L * t, 0.00022192L);
            AddPeriodicTerm(+1, o.k, o.h, 5.71L - 0.01157L * t, 0.00054923L);
            AddPeriodicTerm(+1, o.q, o.p, 0.59L - 0.0002156628L * t, 0.00111336L);
            AddPeriodicTerm(+1, o.q, o.p, 1.75L - 0.00001401373L * t, 0.00035014L);
            return true;
        case 173:  // Titania
            o.lambda = 0.72171851L * t + 0.85635879L;
            o.n = 0.72166316L;
            o.m = 3.97e-5L;
            AddPeriodicTerm(+1, o.k, o.h, 0.74L + 0.00001580524L * t, 0.00093281L);
            AddPeriodicTerm(+1, o.k, o.h, 0.43L + 0.0000029363068L * t, 0.00112089L);
            AddPeriodicTerm(+1, o.k, o.h, 1.82L - 0.0069008L * t, 0.00079343L);
            AddPeriodicTerm(+1, o.q, o.p, 1.75L - 0.00001401373L * t, 0.00068572L);
            AddPeriodicTerm(+1, o.q, o.p, 4.21L - 0.0000019713918L * t, 0.00037832L);
            return true;
        case 174:  // Oberon
            o.lambda = 0.46669212L * t - 0.9155918L;
            o.n = 0.46658054L;
            o.m = 3.45e-5L;
            AddPeriodicTerm(-1, o.k, o.h, 0.74L + 0.00001580524L * t, 0.00075868L);
            AddPeriodicTerm(+1, o.k, o.h, 0.43L + 0.0000029363068L * t, 0.00139734L);
            AddPeriodicTerm(+1, o.k, o.h, 1.82L - 0.0069008L * t, 0.00098726L);
            AddPeriodicTerm(-1, o.q, o.p, 1.75L - 0.00001401373L * t, 0.00059633L);
            AddPeriodicTerm(+1, o.q, o.p, 4.21L - 0.0000019713918L * t, 0.00045169L);
            return true;
        default: return false;
    }
}

// Semi-major axis (AU) of a satellite of the given period (days) and mass ratio.
Extended UranianSemiMajorAxis(Extended period, Extended massRatio) {
    const Extended seconds = period * SecondsPerDay;
    const Extended gm = kGravitation * BodyMass(kUranus);
    return Power(seconds * seconds * (1 + massRatio) / (kFourPiSquared / gm), 1.0L / 3) / kMetresPerAU;
}

}  // namespace

TVector3 UranusSatellitePosition(int id, Extended jd) {
    UranianOrbit o;
    const Extended t = jd - 2444239.5L;
    if (!OrbitAt(id, t, o)) return {};
    const Extended lambda = RadToDeg(o.lambda);
    const Extended a = UranianSemiMajorAxis(FindSatelliteConstants(id)->Period, o.m);
    const Extended e = std::sqrt(o.k * o.k + o.h * o.h);
    const Extended varpi = RadToDeg(ArcTan2(o.h, o.k));
    const Extended s = std::sqrt(o.q * o.q + o.p * o.p);
    const Extended Om = ArcTan2(o.p, o.q);  // node on Uranus's equator, radians
    const Extended i = ArcSin(2 * s);       // inclination to Uranus's equator, radians
    // From Uranus's equator to the Earth's equator: the spherical triangle of the
    // equator's node, the orbit's node on the equator and its node on the Earth's equator.
    const Extended j0 = DegToRad(kEquatorInclination);
    TOrbitalElements el;
    el.Node = RadToDeg(ArcTan2(Sin(Om) * Sin(i), Cos(Om) * Cos(j0) * Sin(i) + Sin(j0) * Cos(i))) + kEquatorNode;
    const Extended M = DegToRad(el.Node - kEquatorNode);
    el.Inclination = RadToDeg(ArcSin(Sin(Om) * Sin(i) / Sin(M)));
    // U, the orbit's arc from the Earth's equator to Uranus's, runs round the
    // whole circle with the node Om; the sine alone would fold it into
    // [-90, 90] deg, so the cosine (law of cosines) picks the quadrant.
    const Extended sinU = Sin(j0) * Sin(M) / Sin(i);
    const Extended cosU = Cos(Om) * Cos(M) + Sin(Om) * Sin(M) * Cos(j0);
    const Extended U = RadToDeg(ArcTan2(sinU, cosU));
    el.Perihelion = el.Node + U + (varpi - RadToDeg(Om));
    // Mean anomaly of the set = the theory's lambda - varpi.
    el.MeanLongitude = el.Perihelion + (lambda - varpi);
    el.SemiMajorAxis = a;
    el.Eccentricity = e;
    el.DailyMotion = RadToDeg(o.n);
    el.Epoch = jd;
    return SatelliteEquatorialB1950ToJ2000(ElementsToPosition(el, jd));
}

}  // namespace kestrane
