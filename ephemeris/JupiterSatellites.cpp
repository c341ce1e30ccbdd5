// Io, Europa, Ganymede and Callisto: series for the radius, the longitude and
// the latitude in Jupiter's equator, turned to the ecliptic of B1950.0 and then
// to the ecliptic of J2000.0.

#include "ephemeris/Satellites.h"
#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

constexpr int kFirstId = 140;
constexpr int kLastId = 143;

// Frame of Jupiter's equator for B1950.0, degrees: inclination of the equator
// to the orbit, longitude of the orbit's ascending node, inclination of the orbit.
constexpr Extended kEquatorToOrbit = 3.10401L;
constexpr Extended kOrbitNode = 99.99754L;
constexpr Extended kOrbitInclination = 1.30691L;

// Arguments of the theory for t days from JD 2443000.5, degrees.
struct TJovianArguments {
    Extended l1, l2, l3, l4;
    Extended pi1, pi2, pi3, pi4;
    Extended w1, w2, w3, w4;
    Extended Psi, G, Gp, Phi, Pi;
};

TJovianArguments ArgumentsAt(Extended t) {
    TJovianArguments a;
    a.l1 = 106.07859L + 203.4889553630644L * t;
    a.l2 = 175.733787L + 101.3747245566245L * t;
    a.l3 = 120.5613855L + 50.31760915340462L * t;
    a.l4 = 84.455823L + 21.57107087517961L * t;
    a.pi1 = 82.380231L + 0.16102275L * t;
    a.pi2 = 128.960393L + 0.04645644L * t;
    a.pi3 = 187.550171L + 0.00712408L * t;
    a.pi4 = 335.309254L + 0.00183939L * t;
    a.w1 = 308.365749L - 0.1328061L * t;
    a.w2 = 100.438938L - 0.03261535L * t;
    a.w3 = 118.908928L - 0.00717678L * t;
    a.w4 = 322.746564L - 0.00176018L * t;
    a.Psi = 316.500101L - 0.00000248L * t;
    a.G = 30.2380210168L + 0.08309256178969453L * t;
    a.Gp = 31.9785280244L + 0.033459733896L * t;
    a.Phi = 184.415351L + 0.17356902L * t;
    a.Pi = 13.470395L;
    return a;
}

// One satellite's series: mean longitude L (deg), semi-major axis a (AU),
// relative change of the radius xi, longitude perturbation sigma and
// latitude B (radians), all sums already scaled by 1e-7.
struct TJovianSeries {
    Extended L, a, xi, sigma, B;
};

TJovianSeries Io(const TJovianArguments& g) {
    TJovianSeries s;
    s.L = g.l1;
    s.a = 0.002819347L;
    s.xi = -41279 * CosDeg(2 * g.l1 - 2 * g.l2) * 1e-7L;
    s.sigma = (82363 * SinDeg(2 * g.l1 - 2 * g.l2) - 5596 * SinDeg(g.pi3 - g.pi4) -
               2198 * SinDeg(g.pi1 + g.pi2 - 2 * g.Pi - 2 * g.G) + 1321 * SinDeg(g.Phi) -
               1157 * SinDeg(g.l1 - 2 * g.l2 + g.pi4) - 1940 * SinDeg(g.l1 - 2 * g.l2 + g.pi3) -
               791 * SinDeg(g.l1 - 2 * g.l2 + g.pi2) + 791 * SinDeg(g.l1 - 2 * g.l2 - g.pi2)) *
              1e-7L;
    const Extended sd = RadToDeg(s.sigma);
    s.B = (7038 * SinDeg(g.l1 - g.w1 + sd) + 1835 * SinDeg(g.l1 - g.w2 + sd)) * 1e-7L;
    return s;
}

TJovianSeries Europa(const TJovianArguments& g) {
    TJovianSeries s;
    s.L = g.l2;
    s.a = 0.004485872L;
    s.xi = (-3187 * CosDeg(g.l2 - g.pi3) - 1738 * CosDeg(g.l2 - g.pi4) + 93748 * CosDeg(g.l1 - g.l2)) * 1e-7L;
    s.sigma = (-1158 * SinDeg(2 * g.Psi - 2 * g.Pi) + 1715 * SinDeg(g.w3 + g.Psi - 2 * g.Pi - 2 * g.G) -
               1846 * SinDeg(g.G) + 2397 * SinDeg(g.pi3 - g.pi4) - 3172 * SinDeg(g.Phi) - 1993 * SinDeg(g.l2 - g.l3) +
               1844 * SinDeg(g.l2 - g.pi2) + 6394 * SinDeg(g.l2 - g.pi3) + 3451 * SinDeg(g.l2 - g.pi4) +
               4159 * SinDeg(g.l1 - 2 * g.l2 + g.pi4) + 7571 * SinDeg(g.l1 - 2 * g.l2 + g.pi3) -
               1491 * SinDeg(g.l1 - 2 * g.l2 + g.pi2) - 185640 * SinDeg(g.l1 - g.l2) - 803 * SinDeg(g.l1 - g.l3) +
               915 * SinDeg(2 * g.l1 - 2 * g.l2)) *
              1e-7L;
    const Extended sd = RadToDeg(s.sigma);
    s.B =
        (81575 * SinDeg(g.l2 - g.w2 + sd) + 4512 * SinDeg(g.l2 - g.w3 + sd) - 3286 * SinDeg(g.l2 - g.Psi + sd)) * 1e-7L;
    return s;
}

TJovianSeries Ganymede(const TJovianArguments& g) {
    TJovianSeries s;
    s.L = g.l3;
    s.a = 0.007155352L;
    s.xi = (-14691 * CosDeg(g.l3 - g.pi3) - 1758 * CosDeg(2 * g.l3 - 2 * g.l4) - 7894 * CosDeg(g.l3 - g.pi4) +
            6333 * CosDeg(g.l2 - g.l3)) *
           1e-7L;
    s.sigma =
        (-1488 * SinDeg(2 * g.Psi - 2 * g.Pi) + 411 * SinDeg(g.Psi - g.w3) + 346 * SinDeg(g.Psi - g.w4) -
         2338 * SinDeg(g.G) + 6558 * SinDeg(g.pi3 - g.pi4) + 523 * SinDeg(g.pi1 + g.pi3 - 2 * g.Pi - 2 * g.G) +
         314 * SinDeg(g.Phi) - 943 * SinDeg(g.l3 - g.l4) + 29387 * SinDeg(g.l3 - g.pi3) + 15800 * SinDeg(g.l3 - g.pi4) +
         3218 * SinDeg(2 * g.l3 - 2 * g.l4) + 226 * SinDeg(3 * g.l3 - 3 * g.l4) - 12038 * SinDeg(g.l2 - g.l3) -
         662 * SinDeg(g.l1 - 2 * g.l2 + g.pi4) - 1246 * SinDeg(g.l1 - 2 * g.l2 + g.pi3) +
         699 * SinDeg(g.l1 - 2 * g.l2 + g.pi2) + 217 * SinDeg(g.l1 - g.l3)) *
        1e-7L;
    const Extended sd = RadToDeg(s.sigma);
    s.B = (-2793 * SinDeg(g.l3 - g.w2 + sd) + 32387 * SinDeg(g.l3 - g.w3 + sd) + 6871 * SinDeg(g.l3 - g.w4 + sd) -
           16876 * SinDeg(g.l3 - g.Psi + sd) + 321 * SinDeg(g.l2 + g.Psi - 2 * g.Pi - 2 * g.G + sd)) *
          1e-7L;
    return s;
}

TJovianSeries Callisto(const TJovianArguments& g) {
    TJovianSeries s;
    s.L = g.l4;
    s.a = 0.012585436L;
    s.xi = (1656 * CosDeg(g.l4 - g.pi3) - 73328 * CosDeg(g.l4 - g.pi4) + 182 * CosDeg(g.l4 - g.Pi) -
            541 * CosDeg(g.l4 + g.pi4 - 2 * g.Pi - 2 * g.G) - 269 * CosDeg(2 * g.l4 - 2 * g.pi4) +
            974 * CosDeg(g.l3 - g.l4)) *
           1e-7L;
    s.sigma = (-407 * SinDeg(2 * g.Psi - 2 * g.pi4) + 309 * SinDeg(g.Psi + g.w4 - 2 * g.pi4) -
               4840 * SinDeg(2 * g.Psi - 2 * g.Pi) + 2074 * SinDeg(g.Psi - g.w4) - 5606 * SinDeg(g.G) -
               204 * SinDeg(2 * g.G) - 495 * SinDeg(5 * g.Gp - 2 * g.G + 52.14459669292L) + 234 * SinDeg(g.pi4 - g.Pi) -
               6112 * SinDeg(g.pi3 - g.pi4) - 3318 * SinDeg(g.l4 - g.pi3) + 146673 * SinDeg(g.l4 - g.pi4) +
               178 * SinDeg(g.l4 - g.Pi - g.G) - 363 * SinDeg(g.l4 - g.Pi) +
               1085 * SinDeg(g.l4 + g.pi4 - 2 * g.Pi - 2 * g.G) + 672 * SinDeg(2 * g.l4 - 2 * g.pi4) +
               218 * SinDeg(2 * g.l4 - 2 * g.Pi - 2 * g.G) + 167 * SinDeg(2 * g.l4 - g.w4 - g.Psi) -
               142 * SinDeg(2 * g.l4 - 2 * g.Psi) + 148 * SinDeg(g.l3 - 2 * g.l4 + g.pi4) - 390 * SinDeg(g.l3 - g.l4) -
               195 * SinDeg(2 * g.l3 - 2 * g.l4) + 185 * SinDeg(3 * g.l3 - 7 * g.l4 + 4 * g.pi4)) *
              1e-7L;
    const Extended sd = RadToDeg(s.sigma);
    s.B = (773 * SinDeg(g.l4 + g.Psi - 2 * g.Pi - 2 * g.G + sd) - 5075 * SinDeg(g.l4 - g.w3 + sd) +
           44300 * SinDeg(g.l4 - g.w4 + sd) - 76493 * SinDeg(g.l4 - g.Psi + sd)) *
          1e-7L;
    return s;
}

}  // namespace

TVector3 JupiterSatellitePosition(int id, Extended jd) {
    if (id < kFirstId || id > kLastId) return {};
    const TJovianArguments g = ArgumentsAt(jd - 2443000.5L);
    TJovianSeries s;
    switch (id) {
        case 140: s = Io(g); break;
        case 141: s = Europa(g); break;
        case 142: s = Ganymede(g); break;
        default: s = Callisto(g); break;
    }
    // The series give sigma in radians, on the scale of B; the longitude is in degrees.
    const Extended r = s.a * (1 + s.xi);
    const Extended u = DegToRad(s.L - g.Psi + RadToDeg(s.sigma));
    // The latitude B is small, so the height above the equator is a B (with the
    // mean distance, as the theory has it).
    TVector3 v{r * Cos(u), r * Sin(u), s.a * s.B};
    // Jupiter's equator -> its orbit -> the ecliptic of B1950.0. Each plane is
    // tilted up at its ascending node, i.e. a positive turn about the line of
    // nodes: with negative tilts the pole of the equator would come out on the
    // far side of the ecliptic pole from Jupiter's true pole.
    RotateVector(0, v, DegToRad(kEquatorToOrbit));
    RotateVector(2, v, DegToRad(g.Psi - kOrbitNode));
    RotateVector(0, v, DegToRad(kOrbitInclination));
    RotateVector(2, v, DegToRad(kOrbitNode));
    return SatelliteEclipticB1950ToJ2000(v);
}

}  // namespace kestrane
