#include "ephemeris/Conics.h"

#include <cmath>
#include <limits>

#include "ephemeris/Elements.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

// Gauss's constant, radians per day: k^2 is the Sun's GM in AU^3 / day^2.
const Extended kGauss = DegToRad(GaussianDailyMotionDegrees);

constexpr int kMaxNewtonSteps = 100;  // guards the loop; a few steps suffice
constexpr Extended kStepLimit = 8 * std::numeric_limits<Extended>::epsilon();

// Time from perihelion passage at jd, days.
Extended DaysFromPerihelion(const TOrbitalElements& el, Extended jd) {
    const Extended n = DegToRad(el.DailyMotion);
    const Extended M0 = DegToRad(el.MeanLongitude - el.Perihelion);
    return n != 0 ? (jd - el.Epoch) + M0 / n : jd - el.Epoch;
}

// Position and velocity in the orbit plane (x to perihelion, y 90 degrees
// on in the sense of motion) turned into the frame of the elements.
void Orient(const TOrbitalElements& el, Extended x, Extended y, Extended vx, Extended vy, TVector3& position,
            TVector3& velocity) {
    TVector3 P, Q;
    OrbitPlaneAxes(el, P, Q);
    position = {x * P.X + y * Q.X, x * P.Y + y * Q.Y, x * P.Z + y * Q.Z};
    velocity = {vx * P.X + vy * Q.X, vx * P.Y + vy * Q.Y, vx * P.Z + vy * Q.Z};
}

void HyperbolicState(const TOrbitalElements& el, Extended jd, TVector3& position, TVector3& velocity) {
    const Extended e = el.Eccentricity;
    const Extended alpha = PerihelionDistance(el) / (e - 1);  // |a|
    const Extended n = kGauss / (alpha * std::sqrt(alpha));
    const Extended H = HyperbolicAnomaly(n * DaysFromPerihelion(el, jd), e);
    const Extended sh = std::sinh(H), ch = std::cosh(H), root = std::sqrt((e - 1) * (e + 1));
    const Extended dH = n / (e * ch - 1);
    Orient(el, alpha * (e - ch), alpha * root * sh, -alpha * sh * dH, alpha * root * ch * dH, position, velocity);
}

// s = tan(v / 2) with s + s^3 / 3 = W (Barker's equation), any W.
Extended BarkerRoot(Extended W) {
    if (W < 0) return -BarkerRoot(-W);
    const Extended A = 1.5L * W;
    const Extended B = std::cbrt(A + std::sqrt(A * A + 1));
    Extended s = B - 1 / B;
    // One Newton step removes the rounding of the closed form.
    s -= (s + s * s * s / 3 - W) / (1 + s * s);
    return s;
}

void ParabolicState(const TOrbitalElements& el, Extended jd, TVector3& position, TVector3& velocity) {
    const Extended q = PerihelionDistance(el);
    const Extended W = kGauss * std::sqrt(1 / (2 * q * q * q)) * DaysFromPerihelion(el, jd);
    const Extended s = BarkerRoot(W);
    // With v the true anomaly: cos v = (1 - s^2) / (1 + s^2), sin v = 2 s / (1 + s^2);
    // the speed components are k / sqrt(p) (-sin v, e + cos v) with p = 2 q.
    const Extended w = kGauss / std::sqrt(2 * q) / (1 + s * s);
    Orient(el, q * (1 - s * s), 2 * q * s, -w * 2 * s, w * 2, position, velocity);
}

}  // namespace

void OrbitPlaneAxes(const TOrbitalElements& el, TVector3& P, TVector3& Q) {
    Extended sw, cw, sn, cn, si, ci;
    SinCos(DegToRad(el.Perihelion - el.Node), sw, cw);
    SinCos(DegToRad(el.Node), sn, cn);
    SinCos(DegToRad(el.Inclination), si, ci);
    P = {cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si};
    Q = {-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si};
}

TOrbitalElements OsculatingConic(const TVector3& position, const TVector3& velocity, Extended epoch) {
    const Extended mu = kGauss * kGauss;
    const Extended r = VectorLength(position);
    const TVector3 h{position.Y * velocity.Z - position.Z * velocity.Y,
                     position.Z * velocity.X - position.X * velocity.Z,
                     position.X * velocity.Y - position.Y * velocity.X};
    const Extended rv = position.X * velocity.X + position.Y * velocity.Y + position.Z * velocity.Z;
    const Extended v2 = velocity.X * velocity.X + velocity.Y * velocity.Y + velocity.Z * velocity.Z;
    // Eccentricity vector e = ((v^2 - mu / r) r - (r . v) v) / mu.
    const Extended radial = v2 - mu / r;
    const TVector3 eVector{(radial * position.X - rv * velocity.X) / mu, (radial * position.Y - rv * velocity.Y) / mu,
                           (radial * position.Z - rv * velocity.Z) / mu};
    const Extended e = VectorLength(eVector);
    if (e < 1 - 1e-12L) return OsculatingElements(position, velocity, epoch);

    const Extended hLength = VectorLength(h);
    const Extended i = ArcTan2(std::hypot(h.X, h.Y), h.Z);
    const Extended node = h.X == 0 && h.Y == 0 ? 0 : ArcTan2(h.X, -h.Y);
    Extended sn, cn;
    SinCos(node, sn, cn);
    const TVector3 toNode{cn, sn, 0};
    // 90 degrees on from the node in the sense of motion: h x node / |h|.
    const TVector3 ahead{(h.Y * toNode.Z - h.Z * toNode.Y) / hLength, (h.Z * toNode.X - h.X * toNode.Z) / hLength,
                         (h.X * toNode.Y - h.Y * toNode.X) / hLength};
    auto dot = [](const TVector3& a, const TVector3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; };
    const Extended omega = ArcTan2(dot(eVector, ahead), dot(eVector, toNode));
    const Extended u = ArcTan2(dot(position, ahead), dot(position, toNode));
    const Extended v = u - omega;  // true anomaly

    TOrbitalElements el;
    el.Epoch = epoch;
    el.Inclination = RadToDeg(i);
    el.Node = RadToDeg(node);
    el.Perihelion = RadToDeg(node + omega);
    if (e <= 1 + 1e-12L) {
        // Parabola: q = h^2 / (2 mu); the time from perihelion from Barker's equation.
        const Extended q = hLength * hLength / (2 * mu);
        const Extended s = Tan(v / 2);
        el.Eccentricity = 1;
        el.SemiMajorAxis = q;
        el.DailyMotion = 0;
        el.Epoch = epoch - (s + s * s * s / 3) / (kGauss * std::sqrt(1 / (2 * q * q * q)));
        el.MeanLongitude = el.Perihelion;
        return el;
    }
    const Extended a = 1 / (2 / r - v2 / mu);  // negative
    const Extended H = 2 * std::atanh(std::sqrt((e - 1) / (e + 1)) * Tan(v / 2));
    el.Eccentricity = e;
    el.SemiMajorAxis = a;
    el.DailyMotion = GaussianDailyMotionDegrees / (-a * std::sqrt(-a));
    el.MeanLongitude = el.Perihelion + RadToDeg(e * std::sinh(H) - H);
    return el;
}

bool IsConic(const TOrbitalElements& el) {
    if (IsElliptic(el)) return true;
    const Extended values[] = {el.Epoch,         el.Inclination, el.Node,         el.Perihelion,
                               el.SemiMajorAxis, el.DailyMotion, el.Eccentricity, el.MeanLongitude};
    for (Extended x : values)
        if (!std::isfinite(x)) return false;
    if (el.Eccentricity == 1) return el.SemiMajorAxis > 0;
    return el.Eccentricity > 1 && el.SemiMajorAxis != 0 && el.DailyMotion != 0;
}

Extended PerihelionDistance(const TOrbitalElements& el) {
    const Extended e = el.Eccentricity;
    if (e == 1) return el.SemiMajorAxis;
    return std::fabs(el.SemiMajorAxis) * std::fabs(1 - e);
}

Extended HyperbolicAnomaly(Extended M, Extended e) {
    if (M < 0) return -HyperbolicAnomaly(-M, e);
    // f(H) = e sinh H - H - M rises (e > 1) and is convex for H >= 0, so
    // Newton's steps from any start there reach the root: from its right
    // monotonically, from its left after one step across it. The start is
    // Danby's, close for large M.
    Extended H = std::log(2 * M / e + 1.8L);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const Extended next = H - (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1);
        const Extended change = std::fabs(next - H);
        H = next;
        if (!(change > kStepLimit * std::max(Extended(1), std::fabs(H)))) break;
    }
    return H;
}

TVector3 ConicPosition(const TOrbitalElements& el, Extended jd) {
    if (el.Eccentricity < 1) return ElementsToPosition(el, jd);
    TVector3 position, velocity;
    ConicState(el, jd, position, velocity);
    return position;
}

void ConicState(const TOrbitalElements& el, Extended jd, TVector3& position, TVector3& velocity) {
    if (el.Eccentricity < 1) {
        position = ElementsToPosition(el, jd);
        velocity = ElementsToVelocity(el, jd);
    } else if (el.Eccentricity == 1) {
        ParabolicState(el, jd, position, velocity);
    } else {
        HyperbolicState(el, jd, position, velocity);
    }
}

}  // namespace kestrane
