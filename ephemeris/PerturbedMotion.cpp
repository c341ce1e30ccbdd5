#include "ephemeris/PerturbedMotion.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ephemeris/Conics.h"
#include "ephemeris/GravitationalParameters.h"

namespace kestrane {

namespace {

// Substeps of the modified midpoint rule in the extrapolation's rows.
constexpr std::size_t kRows = 9;
constexpr int kSubsteps[kRows] = {2, 4, 6, 8, 10, 12, 14, 16, 18};
// Relative error allowed in one step, of the position and of the velocity.
constexpr double kTolerance = 1e-13;
// The row at which steps are aimed: rows beyond it mean the step was too long.
constexpr std::size_t kTargetRow = 5;

constexpr double kNearEarth = 0.5;          // AU
constexpr double kNearMercury = 0.5;        // AU
constexpr double kSameBodyDistance = 1e-3;  // AU
constexpr double kSameBodySpeed = 1e-5;     // AU per day

double Length(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

TPerturbedOrbit::TPerturbedOrbit(const TOrbitalElements& elements) : elements_(elements) {
    pulls_.fill(true);
    if (!IsConic(elements)) return;
    TVector3 p, v;
    ConicState(elements, elements.Epoch, p, v);
    const double t0 = static_cast<double>(elements.Epoch);
    last_ = {static_cast<double>(p.X), static_cast<double>(p.Y), static_cast<double>(p.Z),
             static_cast<double>(v.X), static_cast<double>(v.Y), static_cast<double>(v.Z)};
    lastJD_ = t0;
    kept_.emplace(t0, last_);
    valid_ = true;
    // A perturber at the body's place, with its velocity, is the body itself.
    const double h = 1e-3;
    TPerturberPositions before, after, now;
    // (The Moon and Mercury on their mean orbits: within 5e-5 AU is close
    // enough for that, and no series is evaluated for a body far from them.)
    reader_.Positions(t0 - h, before, false, false);
    reader_.Positions(t0 + h, after, false, false);
    reader_.Positions(t0, now, false, false);
    for (std::size_t j = 0; j < PerturberCount; ++j) {
        const auto& r = now.Position[j];
        const double distance = Length(r[0] - last_[0], r[1] - last_[1], r[2] - last_[2]);
        const double speed = Length((after.Position[j][0] - before.Position[j][0]) / (2 * h) - last_[3],
                                    (after.Position[j][1] - before.Position[j][1]) / (2 * h) - last_[4],
                                    (after.Position[j][2] - before.Position[j][2]) / (2 * h) - last_[5]);
        if (distance < kSameBodyDistance && speed < kSameBodySpeed) pulls_[j] = false;
    }
    // A first step of a small part of the revolution at the body's distance.
    const double r = Length(last_[0], last_[1], last_[2]);
    stepSize_ = 0.05 * r * std::sqrt(r / SunGM());
}

void TPerturbedOrbit::Derivative(double t, const TState& y, TState& dy) {
    ++evaluations_;
    TPerturberPositions bodies;
    reader_.Positions(t, bodies, nearEarth_, nearMercury_);
    const double mu = SunGM();
    const double x = y[0], yy = y[1], z = y[2], vx = y[3], vy = y[4], vz = y[5];
    const double r2 = x * x + yy * yy + z * z, r = std::sqrt(r2), r3 = r2 * r;
    double ax = -mu * x / r3, ay = -mu * yy / r3, az = -mu * z / r3;
    // The Sun's first post-Newtonian term (a test body, the Sun at rest).
    constexpr double c2 = static_cast<double>(SpeedOfLightAUPerDay * SpeedOfLightAUPerDay);
    const double v2 = vx * vx + vy * vy + vz * vz, rv = x * vx + yy * vy + z * vz;
    const double g = mu / (c2 * r3), radial = 4 * mu / r - v2;
    ax += g * (radial * x + 4 * rv * vx);
    ay += g * (radial * yy + 4 * rv * vy);
    az += g * (radial * z + 4 * rv * vz);
    const auto& gm = PerturberGM();
    for (std::size_t j = 0; j < PerturberCount; ++j) {
        if (!pulls_[j]) continue;
        const auto& p = bodies.Position[j];
        const double dx = x - p[0], dyy = yy - p[1], dz = z - p[2];
        const double d2 = dx * dx + dyy * dyy + dz * dz, d3 = d2 * std::sqrt(d2);
        const double p2 = p[0] * p[0] + p[1] * p[1] + p[2] * p[2], p3 = p2 * std::sqrt(p2);
        // Direct pull on the body, and the Sun's acceleration towards the perturber.
        ax -= gm[j] * (dx / d3 + p[0] / p3);
        ay -= gm[j] * (dyy / d3 + p[1] / p3);
        az -= gm[j] * (dz / d3 + p[2] / p3);
    }
    dy = {vx, vy, vz, ax, ay, az};
}

bool TPerturbedOrbit::Step(double t, TState& y, double h, double& next) {
    {
        // The lunar and Mercury's series only where their places matter.
        TPerturberPositions bodies;
        reader_.Positions(t, bodies, false, false);
        const auto& earth = bodies.Position[static_cast<std::size_t>(TPerturber::Earth)];
        nearEarth_ = Length(y[0] - earth[0], y[1] - earth[1], y[2] - earth[2]) < kNearEarth;
        const auto& mercury = bodies.Position[static_cast<std::size_t>(TPerturber::Mercury)];
        nearMercury_ = Length(y[0] - mercury[0], y[1] - mercury[1], y[2] - mercury[2]) < kNearMercury;
    }
    std::array<TState, kRows> table;  // the extrapolation's last row
    TState start;
    Derivative(t, y, start);
    double lastError = 1e300;
    for (std::size_t k = 0; k < kRows; ++k) {
        // Gragg's modified midpoint rule with n substeps.
        const int n = kSubsteps[k];
        const double sub = h / n;
        TState previous = y, current, derivative;
        for (std::size_t i = 0; i < 6; ++i) current[i] = y[i] + sub * start[i];
        for (int m = 1; m < n; ++m) {
            Derivative(t + m * sub, current, derivative);
            for (std::size_t i = 0; i < 6; ++i) {
                const double following = previous[i] + 2 * sub * derivative[i];
                previous[i] = current[i];
                current[i] = following;
            }
        }
        Derivative(t + h, current, derivative);
        TState estimate;
        for (std::size_t i = 0; i < 6; ++i) estimate[i] = 0.5 * (current[i] + previous[i] + sub * derivative[i]);
        // Neville's scheme in h^2: this row from the row before.
        std::array<TState, kRows> row;
        row[0] = estimate;
        for (std::size_t j = 1; j <= k; ++j) {
            const double ratio = static_cast<double>(n) / kSubsteps[k - j];
            const double factor = 1 / (ratio * ratio - 1);
            for (std::size_t i = 0; i < 6; ++i) row[j][i] = row[j - 1][i] + (row[j - 1][i] - table[j - 1][i]) * factor;
        }
        for (std::size_t j = 0; j <= k; ++j) table[j] = row[j];
        if (k == 0) continue;
        // The last two columns differ by about the error of the less accurate one.
        const TState& best = row[k];
        TState change;
        for (std::size_t i = 0; i < 6; ++i) change[i] = best[i] - row[k - 1][i];
        const double positionScale = kTolerance * Length(best[0], best[1], best[2]);
        const double velocityScale = kTolerance * Length(best[3], best[4], best[5]);
        const double error = std::max(Length(change[0], change[1], change[2]) / positionScale,
                                      Length(change[3], change[4], change[5]) / velocityScale);
        lastError = error;
        if (error <= 1) {
            y = best;
            double factor = 0.94 * std::pow(0.65 / std::max(error, 1e-10), 1.0 / (2.0 * static_cast<double>(k) + 1));
            factor = std::clamp(factor, 0.2, 4.0);
            if (k > kTargetRow) factor = std::min(factor, 0.8);
            if (k < kTargetRow - 1) factor = std::max(factor, 1.5);
            next = std::fabs(h) * factor;
            return true;
        }
    }
    next = std::fabs(h) * std::clamp(0.94 * std::pow(0.65 / lastError, 1.0 / (2.0 * kRows - 1)), 0.1, 0.5);
    return false;
}

void TPerturbedOrbit::Integrate(double t, TState y, double to, TState& out) {
    const double direction = to >= t ? 1 : -1;
    while ((to - t) * direction > 0) {
        const double remaining = std::fabs(to - t);
        const bool last = stepSize_ >= remaining;
        double h = direction * (last ? remaining : stepSize_);
        double next = stepSize_;
        bool shrunk = false;
        TState trial = y;
        while (!Step(t, trial, h, next)) {
            trial = y;
            h = direction * next;
            shrunk = true;
        }
        const bool reachedEnd = last && !shrunk;
        t = reachedEnd ? to : t + h;
        y = trial;
        // A full step, or one that had to shrink, tells the next step's size;
        // one cut short to land on `to` does not.
        if (!reachedEnd) {
            stepSize_ = std::max(next, 1e-6);
            kept_.emplace(t, y);
        }
    }
    out = y;
}

void TPerturbedOrbit::StateAt(Extended jd, TVector3& position, TVector3& velocity) {
    if (!valid_) {
        position = velocity = {};
        return;
    }
    const double to = static_cast<double>(jd);
    // The nearest kept state, or the last one asked for.
    double from = lastJD_;
    TState start = last_;
    auto after = kept_.lower_bound(to);
    for (auto it : {after, after == kept_.begin() ? kept_.end() : std::prev(after)}) {
        if (it != kept_.end() && std::fabs(it->first - to) < std::fabs(from - to)) {
            from = it->first;
            start = it->second;
        }
    }
    TState end;
    Integrate(from, start, to, end);
    lastJD_ = to;
    last_ = end;
    position = {end[0], end[1], end[2]};
    velocity = {end[3], end[4], end[5]};
}

}  // namespace kestrane
