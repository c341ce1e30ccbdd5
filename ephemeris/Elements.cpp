#include "ephemeris/Elements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "ephemeris/DataRows.h"
#include "foundation/Constants.h"
#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

extern const char kxMeanElementsText[];

namespace kestrane {

namespace {

constexpr int kElementCount = 6;  // L a e i node peri, the order of the table rows

// Cubic coefficients (a0..a3) of the six elements of one planet in one set.
using PlanetPolynomials = std::array<std::array<Extended, 4>, kElementCount>;
using MeanElementTable = std::array<std::array<PlanetPolynomials, PlanetCount>, 2>;

int ElementIndex(const std::string& name) {
    static const char* const names[kElementCount] = {"L", "a", "e", "i", "node", "peri"};
    for (int k = 0; k < kElementCount; ++k)
        if (name == names[k]) return k;
    return -1;
}

// Parses the embedded mean-element table: "set index planet element a0 a1 a2 a3"
// rows. A malformed number is an error, not a silent zero.
MeanElementTable ParseMeanElements() {
    constexpr const char* what = "mean-element table";
    MeanElementTable table{};
    std::array<std::array<int, PlanetCount>, 2> rows{};
    for (const TDataRow& row : DataRows(kxMeanElementsText)) {
        if (row.size() != 8) DataError(what, "a row needs set, index, planet, element and four coefficients");
        const int set = DataInt(row[0], what);
        const int planet = DataInt(row[1], what);
        const int k = ElementIndex(row[3]);
        if (set < 0 || set > 1 || planet < 0 || planet >= PlanetCount || k < 0)
            DataError(what, "no such set, planet or element: " + row[0] + " " + row[1] + " " + row[3]);
        for (int j = 0; j < 4; ++j) table[set][planet][k][j] = DataReal(row[4 + j], what);
        ++rows[set][planet];
    }
    for (const auto& set : rows)
        for (int count : set)
            if (count != kElementCount) DataError(what, "incomplete planet");
    return table;
}

const MeanElementTable& MeanElements() {
    static const MeanElementTable table = ParseMeanElements();
    return table;
}

constexpr int kPluto = 8;
constexpr Extended kPlutoEpoch = 2447920.5L;

struct TPlanetConstants {
    const char* name;
    Extended mass;      // kg
    Extended diameter;  // AU
};
constexpr TPlanetConstants kPlanets[PlanetCount] = {
    {"Earth", 5.9742e24L, 8.527046542e-5L},   {"Mercury", 3.302e23L, 3.260741614e-5L},
    {"Venus", 4.869e24L, 8.091024291e-5L},    {"Mars", 6.419e23L, 4.541775896e-5L},
    {"Jupiter", 1.8988e27L, 9.557890096e-4L}, {"Saturn", 5.684e26L, 8.057333971e-4L},
    {"Uranus", 8.698e25L, 3.417160953e-4L},   {"Neptune", 1.024e26L, 3.310742325e-4L},
    {"Pluto", 1.29e22L, 1.537455045e-5L},
};
constexpr Extended kSunMass = 1.989e30L;
constexpr Extended kMoonMass = 7.35e22L;

// Newton's steps converge from the start values below in at most 6 steps for
// any e < 1 (measured down to 1 - e = 1e-6); the bound only guards the loop.
constexpr int kKeplerMaxSteps = 50;
// The loop ends when the residual E - e sin E - M is this small (radians; a
// few units of the 64-bit significand at a half turn, far below the 1e-15 that
// positions need), or when a step this small (relative) shows that rounding
// keeps it from getting there: the next would change nothing that matters.
constexpr Extended kKeplerResidual = 1e-18L;
constexpr Extended kKeplerStepLimit = 4 * std::numeric_limits<Extended>::epsilon();

constexpr Extended kGaussDegrees = GaussianDailyMotionDegrees;

Extended Dot(const TVector3& a, const TVector3& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
TVector3 Cross(const TVector3& a, const TVector3& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

void RequireKeplerDomain(const TOrbitalElements& el) {
    if (!(el.Eccentricity < 1 && el.Eccentricity > -1))
        throw EInvalidOp("Invalid floating point operation: Kepler motion needs an eccentricity below 1");
}

// The quantities of Kepler motion shared by position and velocity (radians, AU).
struct TKeplerState {
    Extended i, node, peri, n;
    Extended E;  // eccentric anomaly
    Extended v;  // true anomaly
    Extended r;  // radius
    Extended q;  // (1 + e) / (1 - e)
    Extended tanHalfE;
};

TKeplerState SolveKepler(const TOrbitalElements& el, Extended jd) {
    RequireKeplerDomain(el);
    TKeplerState k;
    k.i = DegToRad(el.Inclination);
    k.node = DegToRad(el.Node);
    k.peri = DegToRad(el.Perihelion);
    k.n = DegToRad(el.DailyMotion);
    const Extended L = DegToRad(el.MeanLongitude);
    const Extended e = el.Eccentricity;

    const Extended M = (jd - el.Epoch) * k.n + L - k.peri;
    const Extended E = EccentricAnomaly(M, e);
    k.E = E;
    k.q = (1 + e) / (1 - e);
    k.tanHalfE = Tan(E / 2);
    k.v = 2 * ArcTan2(std::sqrt(k.q) * k.tanHalfE, 1);
    k.r = el.SemiMajorAxis * (1 - e * e) / (1 + e * Cos(k.v));
    return k;
}

}  // namespace

Extended EccentricAnomaly(Extended M, Extended e) {
    // E(M, -e) = E(M + pi, e) - pi: the solver below needs e >= 0.
    if (e < 0) return EccentricAnomaly(M + Pi, -e) - Pi;
    // Only the angle within the turn matters to the position; solving for it
    // keeps the residual at the precision of the reduced angle even when M has
    // grown over many revolutions. E(-x) = -E(x), so x = |m| in [0, pi].
    const Extended m = std::remainder(M, TwoPi);
    const Extended x = std::fabs(m);
    // f(E) = E - e sin E - x rises and is convex on [0, pi]: from any start
    // there Newton's first step lands on or right of the root and every later
    // one moves down towards it without passing it (f(pi) >= 0 covers a step
    // beyond pi). The start values come within about e^2 of the root for
    // moderate e, and near perihelion of very eccentric orbits from
    // E^3 / 6 = x, which f approaches as e -> 1; at most 6 steps for e up to
    // 0.999999.
    Extended E = e < 0.8L ? x + e * Sin(x) : std::min(x + 0.85L * e, std::cbrt(6 * x));
    E = std::min(E, Pi);
    for (int step = 0; step < kKeplerMaxSteps; ++step) {
        Extended s, c;
        SinCos(E, s, c);
        const Extended f = E - e * s - x;
        if (std::fabs(f) <= kKeplerResidual) break;
        const Extended next = std::clamp(E - f / (1 - e * c), Extended(0), Pi);
        const Extended change = std::fabs(next - E);
        E = next;
        if (change <= kKeplerStepLimit * std::max(Extended(1), E)) break;
    }
    return m < 0 ? -E : E;
}

TOrbitalElements OsculatingElements(const TVector3& position, const TVector3& velocity, Extended epoch) {
    const Extended k = DegToRad(kGaussDegrees);
    const Extended mu = k * k;
    const Extended r = VectorLength(position);
    const TVector3 h = Cross(position, velocity);  // angular momentum per unit mass
    const Extended hLength = VectorLength(h);
    // Vis-viva gives a; the eccentricity vector points to perihelion.
    const Extended a = 1 / (2 / r - Dot(velocity, velocity) / mu);
    const TVector3 eVector = VectorSub(VectorScale(Cross(velocity, h), 1 / mu), VectorScale(position, 1 / r));
    const Extended e = VectorLength(eVector);
    const Extended i = ArcTan2(std::hypot(h.X, h.Y), h.Z);
    const Extended node = h.X == 0 && h.Y == 0 ? 0 : ArcTan2(h.X, -h.Y);
    // Angles in the orbit plane from the node: omega to the eccentricity
    // vector (perihelion), u to the body; the true anomaly is their difference,
    // which stays right when e is so small that omega means little.
    Extended sn, cn;
    SinCos(node, sn, cn);
    const TVector3 toNode{cn, sn, 0};
    const TVector3 ahead = VectorScale(Cross(h, toNode), 1 / hLength);  // 90 degrees on in the sense of motion
    const Extended omega = e == 0 ? 0 : ArcTan2(Dot(eVector, ahead), Dot(eVector, toNode));
    const Extended u = ArcTan2(Dot(position, ahead), Dot(position, toNode));
    Extended sv, cv;
    SinCos(u - omega, sv, cv);
    const Extended E = ArcTan2(std::sqrt(1 - e * e) * sv, e + cv);
    const Extended M = E - e * Sin(E);

    TOrbitalElements el;
    el.Epoch = epoch;
    el.SemiMajorAxis = a;
    el.Eccentricity = e;
    el.Inclination = RadToDeg(i);
    el.Node = RadToDeg(node);
    el.Perihelion = RadToDeg(node + omega);
    el.MeanLongitude = RadToDeg(node + omega + M);
    el.DailyMotion = kGaussDegrees / (a * std::sqrt(a));
    return el;
}

bool IsElliptic(const TOrbitalElements& el) {
    const Extended values[] = {el.Epoch,         el.Inclination, el.Node,         el.Perihelion,
                               el.SemiMajorAxis, el.DailyMotion, el.Eccentricity, el.MeanLongitude};
    for (Extended x : values)
        if (!std::isfinite(x)) return false;
    return el.Eccentricity >= 0 && el.Eccentricity < 1 && el.SemiMajorAxis > 0 && el.DailyMotion != 0;
}

TVector3 ElementsToPosition(const TOrbitalElements& el, Extended jd) {
    const TKeplerState k = SolveKepler(el, jd);
    Extended su, cu, sn, cn, si, ci;
    SinCos(k.v + k.peri - k.node, su, cu);
    SinCos(k.node, sn, cn);
    SinCos(k.i, si, ci);
    return {k.r * (cu * cn - su * ci * sn), k.r * (cu * sn + su * ci * cn), k.r * su * si};
}

TVector3 ElementsToSpherical(const TOrbitalElements& el, TSpherical& s, Extended jd) {
    const TVector3 p = ElementsToPosition(el, jd);
    s = CartesianToSpherical(p);
    return p;
}

TVector3 ElementsToVelocity(const TOrbitalElements& el, Extended jd) {
    const TKeplerState k = SolveKepler(el, jd);
    const Extended e = el.Eccentricity;
    const Extended a = el.SemiMajorAxis;
    const Extended cosHalfE = Cos(k.E / 2);
    const Extended dv =
        k.n / (1 - e * Cos(k.E)) * std::sqrt(k.q) / ((1 + k.q * k.tanHalfE * k.tanHalfE) * cosHalfE * cosHalfE);
    const Extended denominator = 1 + e * Cos(k.v);
    const Extended dr = dv * a * (1 - e * e) * e * Sin(k.v) / (denominator * denominator);

    Extended S, C, sn, cn, si, ci;
    SinCos(k.v + k.peri - k.node, S, C);
    SinCos(k.node, sn, cn);
    SinCos(k.i, si, ci);
    return {dr * (C * cn - sn * S * ci) - dv * k.r * (S * cn + sn * C * ci),
            dr * (C * sn + cn * S * ci) - dv * k.r * (S * sn - cn * C * ci), si * dr * S + dv * si * k.r * C};
}

TOrbitalElements PlanetMeanElements(int planet, int set, Extended jd) {
    if (planet < 0 || planet >= PlanetCount || set < 0 || set > 1)
        throw Exception("PlanetMeanElements: no planet " + std::to_string(planet) + " in set " + std::to_string(set));
    const PlanetPolynomials& p = MeanElements()[set][planet];
    const Extended T = (jd - EpochJ2000) / DaysPerJulianCentury;
    auto cubic = [&](int k) { return Poly3(p[k][0], p[k][1], p[k][2], p[k][3], T); };
    TOrbitalElements el;
    el.MeanLongitude = cubic(0);
    el.SemiMajorAxis = cubic(1);
    el.Eccentricity = cubic(2);
    el.Inclination = cubic(3);
    el.Node = cubic(4);
    el.Perihelion = cubic(5);
    el.Epoch = planet == kPluto ? kPlutoEpoch : jd;
    el.DailyMotion = kGaussDegrees / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
    return el;
}

TMoonMeanOrbit MoonMeanElements(Extended jd) {
    const Extended T = (jd - EpochJ2000) / DaysPerJulianCentury;
    const Extended T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    TMoonMeanOrbit m;
    m.Node = Normalize2Pi(DegToRad(125.0445479L - 1934.1362891L * T + 0.0020754L * T2 + T3 / 467441 - T4 / 60616000));
    m.Perigee = Normalize2Pi(DegToRad(83.3532465L + 4069.0137287L * T - 0.01032L * T2 - T3 / 80053 + T4 / 18999000));
    m.MeanLongitude =
        Normalize2Pi(DegToRad(218.3164477L + 481267.88123421L * T - 0.0015786L * T2 + T3 / 538841 - T4 / 65194000));
    m.SemiMajorAxis = 0.00257L;
    m.Eccentricity = 0.0549L;
    m.Inclination = DegToRad(5.145396L);
    return m;
}

std::string_view PlanetName(int planet) {
    return planet >= 0 && planet < PlanetCount ? kPlanets[planet].name : "";
}

Extended PlanetDiameter(int planet) {
    return planet >= 0 && planet < PlanetCount ? kPlanets[planet].diameter : 0;
}

Extended BodyMass(int body) {
    if (body >= 0 && body < PlanetCount) return kPlanets[body].mass;
    if (body == 9) return kSunMass;
    if (body == 10) return kMoonMass;
    return 0;
}

}  // namespace kestrane
