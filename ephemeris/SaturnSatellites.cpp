// Saturn's satellites Mimas..Phoebe: each is turned into an orbital element set
// for the date and moved on its Kepler ellipse. The inner seven share one
// construction from an orbit on Saturn's equator; the outer five have element
// formulas of their own. Results are in the ecliptic and equinox of B1950.0
// until the common conversion.

#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/Poles.h"
#include "ephemeris/Satellites.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

constexpr int kSaturn = 5;  // planet index of the pole table

// Saturn's equator seen from the ecliptic, degrees: Node is the longitude of
// its ascending node, Inclination its tilt to the ecliptic.
struct TSaturnEquator {
    Extended Node, Inclination;
};

// From Saturn's pole turned to the ecliptic with the obliquity the cache holds.
TSaturnEquator SaturnEquatorAt(Extended jd) {
    TSpherical unused;
    const TVector3 p = EquatorialToEclipticVector(PolePosition(kSaturn, unused, jd));
    return {RadToDeg(ArcTan2(p.Y, p.X)) + 90, 90 - RadToDeg(ArcSin(p.Z))};
}

// ---- inner satellites, 156..162 -------------------------------------------

// Mean orbit of an inner satellite on Saturn's equator: a (AU), e, gamma (its
// inclination to the equator, deg), n (deg/day); theta (node on the equator),
// lambda (mean longitude) and varpi (longitude of pericentre), degrees.
struct TEquatorialOrbit {
    Extended a, e, gamma, n;
    Extended theta, lambda, varpi;
};

bool InnerOrbit(int id, Extended jd, TEquatorialOrbit& o) {
    const Extended t1 = jd - 2411093.0L;
    const Extended t2 = t1 / DaysPerJulianYear;
    // W is an angle in radians already: its sines take it as it is.
    const Extended W = DegToRad(5.0616L * ((jd - 2433282.423L) / DaysPerJulianYear + 1950 - 1866.06L));
    switch (id) {
        case 156:  // Mimas
            o = {0.00124171L, 0.01986L, 1.57L, 381.994516L, 0, 0, 0};
            o.theta = 49.4L - 365.025L * t2;
            o.lambda = 128.839L + o.n * t1 - 43.415L * Sin(W) - 0.714L * Sin(3 * W) - 0.020L * Sin(5 * W);
            o.varpi = 107.0L + 365.56L * t2;
            return true;
        case 157:  // Enceladus
            o = {0.00158935L, 0.00532L, 0.036L, 262.7319052L, 0, 0, 0};
            o.theta = 145.0L - 152.7L * t2;
            o.lambda = 200.155L + o.n * t1 + (15.38L / 60) * SinDeg(59.4L + 32.73L * t2) +
                       (13.04L / 60) * SinDeg(119.2L + 93.18L * t2);
            o.varpi = 312.7L + 123.42L * t2;
            return true;
        case 158:  // Tethys, and its Lagrangian companions 60 deg ahead and behind
        case 159:  // Telesto
        case 160:  // Calypso
            o = {0.00197069L, 0.000212L, 1.1121L, 190.697920278L, 0, 0, 0};
            o.theta = 111.41L - 72.24754L * t2;
            o.lambda = 284.9982L + o.n * t1 + 2.0751L * Sin(W) + 0.0341L * Sin(3 * W) + 0.001L * Sin(5 * W);
            if (id == 159) o.lambda += 60;
            if (id == 160) o.lambda -= 60;
            o.varpi = 97.0L + 72.29L * t2;
            return true;
        case 161:  // Dione, and Helene 60 deg ahead of it
        case 162:
            o = {0.00252413L, 0.001715L, 0.0289L, 131.534920026L, 0, 0, 0};
            o.theta = 228.0L - 30.6197L * t2;
            o.lambda = 255.1183L + o.n * t1 - (0.88L / 60) * SinDeg(59.4L + 32.73L * t2) -
                       (0.75L / 60) * SinDeg(119.2L + 93.18L * t2);
            if (id == 162) o.lambda += 60;
            o.varpi = 173.6L + 30.8381L * t2;
            return true;
        default: return false;
    }
}

// The orbit on Saturn's equator as an element set on the ecliptic. The
// spherical triangle has its corners at the equator's node on the ecliptic, the
// orbit's node on the equator and the orbit's node on the ecliptic.
TOrbitalElements InnerElements(const TEquatorialOrbit& o, const TSaturnEquator& eq, Extended jd) {
    const Extended F = DegToRad(o.theta - eq.Node);  // equator arc: equator's node -> orbit's node
    const Extended g = DegToRad(o.gamma);
    const Extended j = DegToRad(eq.Inclination);
    TOrbitalElements el;
    // Ecliptic arc from the equator's node to the orbit's node.
    const Extended M = ArcTan2(Sin(F) * Sin(g), Cos(F) * Cos(j) * Sin(g) + Sin(j) * Cos(g));
    el.Inclination = RadToDeg(ArcSin(Sin(g) * Sin(F) / Sin(M)));
    const Extended P = DegToRad(o.varpi - o.theta);
    // U, the orbit's arc from its ecliptic node to its equator node, follows F
    // round the whole circle; its sine alone cannot tell U from pi - U, so the
    // cosine (law of cosines in the same triangle) picks the quadrant.
    const Extended sinU = Sin(j) * Sin(F) / Sin(DegToRad(el.Inclination));
    const Extended cosU = Cos(F) * Cos(M) + Sin(F) * Sin(M) * Cos(j);
    const Extended U = ArcTan2(sinU, cosU);
    const Extended V = P + U;
    el.Node = RadToDeg(M) + eq.Node;
    el.Perihelion = RadToDeg(M + V) + eq.Node;
    // Kepler motion takes the mean anomaly as MeanLongitude - Perihelion; it
    // must be the theory's own lambda - varpi, whatever the set's Perihelion
    // became in the turn to the ecliptic.
    el.MeanLongitude = el.Perihelion + (o.lambda - o.varpi);
    el.SemiMajorAxis = o.a;
    el.Eccentricity = o.e;
    el.DailyMotion = o.n;
    el.Epoch = jd;
    return el;
}

// ---- outer satellites, 163..167 -------------------------------------------

constexpr Extended K = 57.29578L;  // degrees per radian, as the theories round it

TOrbitalElements Rhea(const TSaturnEquator& eq, Extended jd) {
    const Extended t = jd - 2411093.0L;
    const Extended T = t / DaysPerJulianYear;
    const Extended Tp = (jd - 2411368.0L) / DaysPerJulianYear;
    const Extended gamma0 = 0.3305L;
    const Extended A = 305.0L + 10.2077L * T;
    const Extended B = 44.5L - 0.5219L * Tp;
    const Extended C = 276.49L + 0.5219L * Tp;
    const Extended D = 356.87L - 10.2077L * T;
    TOrbitalElements el;
    el.Epoch = jd;
    const Extended h = 0.00021L * SinDeg(A) + 0.001L * SinDeg(C);
    const Extended k = 0.00021L * CosDeg(A) + 0.001L * CosDeg(C);
    el.Perihelion = RadToDeg(ArcTan2(h, k));
    el.Eccentricity = k / CosDeg(el.Perihelion);
    el.Inclination = eq.Inclination - 0.0455L + K * SinDeg(gamma0) * CosDeg(D) + 0.0201L * CosDeg(B);
    el.Node = eq.Node - 0.0078L + (K * SinDeg(gamma0) * SinDeg(D) + 0.0201L * SinDeg(B)) / SinDeg(eq.Inclination);
    el.MeanLongitude = 359.4727L + 79.69004007L * t + K * SinDeg(gamma0) * TanDeg(eq.Inclination / 2) * SinDeg(D);
    el.SemiMajorAxis = 0.003524L;
    el.DailyMotion = 79.69004007L;
    return el;
}

TOrbitalElements Titan(const TSaturnEquator& eq, Extended jd) {
    const Extended t = jd - 2411368.0L;
    const Extended T = t / DaysPerJulianYear;
    const Extended W3 = 41.28L - 0.5219L * T;
    const Extended gamma = 0.299L;
    TOrbitalElements el;
    el.Epoch = jd;
    el.Inclination = eq.Inclination - 0.6204L + K * SinDeg(gamma) * CosDeg(W3);
    el.Node = eq.Node - 0.1418L + K * SinDeg(gamma) * SinDeg(W3) / SinDeg(eq.Inclination);
    el.MeanLongitude = 261.3121L + 22.57697385L * t + K * SinDeg(gamma) * TanDeg(eq.Inclination / 2) * SinDeg(W3);
    el.Perihelion = 275.837L + 0.5219L * T;
    el.Eccentricity = 0.028815L;
    el.SemiMajorAxis = 0.00816765L;
    el.DailyMotion = 22.57697385L;
    return el;
}

TOrbitalElements Hyperion(const TSaturnEquator& eq, Extended jd) {
    const Extended t = jd - 2415020.0L;
    const Extended T = (jd - 2433282.42345905L) / 365.2422L + 50;
    const Extended eta = 93.13L + 0.562039L * t;
    const Extended zeta = 148.72L - 19.184L * T;
    TOrbitalElements el;
    el.Epoch = jd;
    el.SemiMajorAxis = 0.009904L - 0.00003422L * CosDeg(eta);
    el.Eccentricity = 0.10441L - 0.00401L * CosDeg(eta) + 0.00009L * CosDeg(zeta - eta) + 0.02321L * CosDeg(zeta) -
                      0.00009L * CosDeg(zeta + eta) - 0.0011L * CosDeg(2 * zeta) +
                      0.00013L * CosDeg(31.9L + 61.7524L * T);
    el.Inclination = eq.Inclination - 0.747L + 0.62L * CosDeg(105.31L - 2.392L * T) +
                     0.315L * CosDeg(38.73L - 0.5353L * T) - 0.018L * CosDeg(13.0L + 24.44L * T);
    el.Node = eq.Node + (-0.061L + 0.62L * SinDeg(105.31L - 2.392L * T) + 0.315L * SinDeg(38.73L - 0.5353L * T) -
                         0.018L * SinDeg(13.0L + 24.44L * T)) /
                            SinDeg(eq.Inclination - 0.747L);
    el.MeanLongitude = 176.7481L + 16.9199514L * t + 0.1507L * SinDeg(105.31L - 2.392L * T) + 9.089L * SinDeg(eta) +
                       0.007L * SinDeg(2 * eta) - 0.014L * SinDeg(3 * eta) + 0.192L * SinDeg(zeta - eta) -
                       0.091L * SinDeg(zeta) + 0.211L * SinDeg(zeta + eta) - 0.013L * SinDeg(176.0L + 12.22L * T) +
                       0.017L * SinDeg(8.0L + 24.44L * T);
    el.Perihelion = 69.993L - 18.6702L * T + 0.1507L * SinDeg(105.31L - 2.392L * T) - 0.47L * SinDeg(eta) -
                    13.36L * SinDeg(zeta) + 2.16L * SinDeg(2 * zeta) + 0.07L * SinDeg(31.9L + 61.7524L * T);
    el.DailyMotion = 16.9199514L;
    return el;
}

// Referred to the ecliptic directly; Saturn's equator is not used.
TOrbitalElements Iapetus(Extended jd) {
    const Extended t = jd - 2409786.0L;
    const Extended T = t / DaysPerJulianCentury;
    const Extended T0 = (jd - 2415020.0L) / DaysPerJulianCentury;
    const Extended tp = jd - 2411368.0L;
    // Auxiliary angles (Sun and Titan perturbations), degrees.
    const Extended varpiP = 4.367L - 0.195L * T0;
    const Extended thetaP = 146.819L - 3.918L * T0;
    const Extended ls = 267.263L + 1222.114L * T0;
    const Extended gs = 91.796L + 0.562L * T0;
    const Extended lT = 261.319L + 22.576974L * tp;
    const Extended gT = 277.102L + 0.001389L * tp;
    const Extended psi = 60.47L + 1.521L * T0;
    const Extended phi = 205.055L - 2.091L * T0;
    // Mean elements.
    const Extended a0 = 0.02380984L;
    const Extended e0 = 0.0288184L + 0.000575L * T;
    const Extended i0 = 18.45959L - 0.9555L * T - 0.072L * T * T + 0.0054L * T * T * T;
    const Extended Om0 = 143.1294L - 3.797L * T + 0.116L * T * T + 0.008L * T * T * T;
    const Extended L0 = 76.19854L + 4.53795711L * t;
    const Extended varpi0 = 352.905L + 11.65L * T;
    const Extended l = L0 - varpi0;
    const Extended ms = ls - gs;
    const Extended mT = lT - gT;
    const Extended g = varpi0 - Om0 - varpiP;
    const Extended u = gs - thetaP;
    const Extended w = gT - phi;
    const Extended g1 = varpi0 - Om0 - psi;
    // Periodic corrections.
    const Extended da =
        a0 * 1e-5L * (98.79L * CosDeg(l + g1 - mT - w) + 7.87L * CosDeg(2 * l + 2 * g - 2 * ms - 2 * u));
    const Extended de = 1e-5L * (-140.97L * CosDeg(g1 - w) + 37.33L * CosDeg(2 * ms + 2 * u - 2 * g) +
                                 11.8L * CosDeg(2 * g - l - 2 * ms - 2 * u) + 24.08L * CosDeg(l) +
                                 28.49L * CosDeg(2 * l + g1 - mT - w) + 61.9L * CosDeg(mT + w - g1) +
                                 0.496L * CosDeg(3 * ms + 2 * u - 2 * g));
    const Extended di = 0.04204L * CosDeg(2 * ms + 2 * u + varpiP) + 0.00235L * CosDeg(l + g1 + mT + w + psi) +
                        0.0036L * CosDeg(l + g1 - mT - w + psi) + 0.0005L * CosDeg(4 * ms + 2 * u) +
                        0.0058L * CosDeg(3 * ms + 2 * u) - 0.0024L * CosDeg(2 * u + ms);
    const Extended dL = -0.04299L * SinDeg(l + g1 - mT - w) - 0.00789L * SinDeg(2 * l + 2 * g - 2 * ms - 2 * u) -
                        0.06312L * SinDeg(ms) - 0.00295L * SinDeg(2 * ms) - 0.02231L * SinDeg(2 * ms + 2 * u) +
                        0.0065L * SinDeg(2 * ms + 2 * u + varpiP);
    const Extended dvarpi =
        (0.08077L * SinDeg(g1 - w) + 0.02139L * SinDeg(2 * ms + 2 * u - 2 * g) -
         0.00676L * SinDeg(2 * g1 + l - 2 * ms - 2 * u) + 0.0138L * SinDeg(l) + 0.01632L * SinDeg(2 * l + g1 - mT - w) +
         0.03547L * SinDeg(mT + w - g1) + 0.00028L * SinDeg(3 * ms + 2 * u - 2 * g)) /
        e0;
    const Extended dOm =
        (0.04204L * SinDeg(2 * ms + 2 * u + varpiP) + 0.00235L * SinDeg(l + g1 + mT + w + psi) +
         0.00358L * SinDeg(l + g1 - mT - w + psi) - 0.0006L * SinDeg(2 * ms) + 0.0003L * SinDeg(4 * ms + 2 * u) +
         0.0028L * SinDeg(3 * ms + 2 * u) - 0.0012L * SinDeg(2 * u + ms) - 0.0142L * SinDeg(ms)) /
        SinDeg(i0);
    TOrbitalElements el;
    el.Epoch = jd;
    el.SemiMajorAxis = a0 + da;
    el.Eccentricity = e0 + de;
    el.Inclination = i0 + di;
    el.MeanLongitude = L0 + dL;
    el.Perihelion = varpi0 + dvarpi;
    el.Node = Om0 + dOm;
    el.DailyMotion = 4.53795711L;
    return el;
}

// Referred to the ecliptic directly; Saturn's equator is not used.
TOrbitalElements Phoebe(Extended jd) {
    const Extended t = jd - 2433282.5L;
    const Extended T = t / DaysPerJulianYear;
    TOrbitalElements el;
    el.Epoch = jd;
    el.Inclination = 173.949L - 0.02L * T;
    el.Node = 245.998L - 0.41353L * T;
    el.SemiMajorAxis = 0.0865752L;
    el.DailyMotion = 0.6541068L;
    el.Eccentricity = 0.16326L;
    // The theory reckons the longitudes of this retrograde orbit in the sense
    // of the ecliptic (the mean longitude falls by the mean motion each day),
    // while Kepler motion counts them from the node in the direction of motion.
    // Mirrored about the node, L -> 2 Node - L, the mean anomaly grows with
    // time and Phoebe moves backwards along the ecliptic, as it does.
    const Extended meanLongitude = 277.872L - 0.6541068L * t;
    const Extended perihelion = 280.165L - 0.19586L * T;
    el.Perihelion = 2 * el.Node - perihelion;
    el.MeanLongitude = 2 * el.Node - meanLongitude;
    return el;
}

}  // namespace

TVector3 SaturnInnerSatellite(int id, Extended jd) {
    TEquatorialOrbit orbit;
    if (!InnerOrbit(id, jd, orbit)) return {};
    return ElementsToPosition(InnerElements(orbit, SaturnEquatorAt(jd), jd), jd);
}

TVector3 SaturnOuterSatellite(int id, Extended jd) {
    TOrbitalElements el;
    switch (id) {
        case 163: el = Rhea(SaturnEquatorAt(jd), jd); break;
        case 164: el = Titan(SaturnEquatorAt(jd), jd); break;
        case 165: el = Hyperion(SaturnEquatorAt(jd), jd); break;
        case 166: el = Iapetus(jd); break;
        case 167: el = Phoebe(jd); break;
        default: return {};
    }
    return ElementsToPosition(el, jd);
}

TVector3 SaturnSatellitePosition(int id, Extended jd) {
    if (id < 156 || id > 167) return {};
    const TVector3 v = id <= 162 ? SaturnInnerSatellite(id, jd) : SaturnOuterSatellite(id, jd);
    return SatelliteEclipticB1950ToJ2000(v);
}

}  // namespace kestrane
