#include "model/OrbitalObjects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"
#include "model/ValueRanges.h"

namespace kestrane {

TOEObject::TOEObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id)
    : TAstronomialObject(std::move(name), color, id), Elements(elements) {}

bool TOEObject::HasOrbit() const {
    const TOrbitalElements& el = OrbitElements();
    return IsConic(el) && HasMeaningfulValues(el);
}

bool TOEObject::HasEllipticOrbit() const {
    const TOrbitalElements& el = OrbitElements();
    return IsElliptic(el) && HasMeaningfulValues(el);
}

void TOEObject::Calculate(Extended jd) {
    // A set that no conic motion can move would give an exception or NaN
    // coordinates; such a body stays at the zero position instead.
    Position = IsConic(Elements) && HasMeaningfulValues(Elements) ? ConicPosition(Elements, jd) : TVector3{};
}

TSpherical TOEObject::GetPolar() const {
    return SphericalForm(Position);
}

TOrbitalObject::TOrbitalObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id)
    : TOEObject(std::move(name), elements, color, id) {}

void TOrbitalObject::Calculate(Extended jd) {
    CalculateOrbit(jd);
}

void TOrbitalObject::CalculateOrbit(Extended jd) {
    Position = IsConic(Elements) && HasMeaningfulValues(Elements) ? ConicPosition(Elements, jd) : TVector3{};
    outlineJD_ = jd;
}

bool TOrbitalObject::PrepareOutlineOrbit(TKeplerBlock& orbit) const {
    if (!HasEllipticOrbit()) return false;
    PrepareKeplerLane(OrbitElements(), orbit, 0);
    for (std::size_t lane = 1; lane < KeplerLanes; ++lane) CopyKeplerLane(orbit, lane, orbit, 0);
    return true;
}

void TOrbitalObject::ComputeOutlineBlock(const TKeplerBlock& orbit, std::size_t block, TPositionBlock& out) const {
    // One period over 359 steps: point 359 closes the revolution, point 360
    // lies one step beyond it; there is no point at the date itself. The
    // dates are formed in double: their rounding (1e-10 days at most) moves
    // a point by far less than the lanes' own 1e-9 AU.
    const double step = static_cast<double>(360 / OrbitElements().DailyMotion / (OrbitPointCount - 1));
    const double start = DaysFromJ2000(outlineJD_);
    double days[KeplerLanes];
    for (std::size_t lane = 0; lane < KeplerLanes; ++lane)
        days[lane] = start + static_cast<double>(block * KeplerLanes + lane + 1) * step;
    KeplerBlockPositions(orbit, days, out);
}

void TOrbitalObject::ComputeOpenOutline(TOrbitOutline& outline, Extended reach) const {
    const TOrbitalElements& el = OrbitElements();
    const Extended e = el.Eccentricity, q = PerihelionDistance(el), p = q * (1 + e);
    if (reach <= 0) reach = std::max(Extended(200), 1.5L * VectorLength(Position));
    // True anomaly where the orbit reaches `reach` (r = p / (1 + e cos v)); a
    // reach inside perihelion leaves the arc a point at perihelion.
    const Extended limit = ArcCos(std::clamp((p / std::max(reach, q) - 1) / e, Extended(-1), Extended(1)));
    TVector3 P, Q;
    OrbitPlaneAxes(el, P, Q);
    for (int k = 1; k <= OrbitPointCount; ++k) {
        const Extended v = limit * (2 * static_cast<Extended>(k - 1) / (OrbitPointCount - 1) - 1);
        Extended s, c;
        SinCos(v, s, c);
        const Extended r = p / (1 + e * c), x = r * c, y = r * s;
        TPositionBlock& block = outline.Blocks[static_cast<std::size_t>(k - 1) / KeplerLanes];
        const std::size_t lane = static_cast<std::size_t>(k - 1) % KeplerLanes;
        block.X[lane] = static_cast<double>(x * P.X + y * Q.X);
        block.Y[lane] = static_cast<double>(x * P.Y + y * Q.Y);
        block.Z[lane] = static_cast<double>(x * P.Z + y * Q.Z);
    }
}

void TOrbitalObject::ComputeOutline(TOrbitOutline& outline, Extended reach) const {
    if (HasOrbit() && !HasEllipticOrbit()) {
        ComputeOpenOutline(outline, reach);
        return;
    }
    TKeplerBlock orbit;
    if (!PrepareOutlineOrbit(orbit)) {
        outline.Blocks.fill(TPositionBlock{});
        return;
    }
    for (std::size_t b = 0; b < TOrbitOutline::BlockCount; ++b) ComputeOutlineBlock(orbit, b, outline.Blocks[b]);
}

TVector3 TOrbitalObject::GetOrbitPoint(int k) const {
    if (k < 1 || k > OrbitPointCount) throw std::out_of_range("orbit point index out of range");
    if (HasOrbit() && !HasEllipticOrbit()) {
        TOrbitOutline outline;
        ComputeOpenOutline(outline, 0);
        return outline.Point(k);
    }
    TKeplerBlock orbit;
    if (!PrepareOutlineOrbit(orbit)) return {};
    const auto index = static_cast<std::size_t>(k - 1);
    TPositionBlock block;
    ComputeOutlineBlock(orbit, index / KeplerLanes, block);
    const std::size_t lane = index % KeplerLanes;
    return {block.X[lane], block.Y[lane], block.Z[lane]};
}

TAsteroid::TAsteroid(std::string name, const TOrbitalElements& elements, TColor color)
    : TOrbitalObject(std::move(name), elements, color, MinorBodyId) {}

TAsteroid::~TAsteroid() = default;

void TAsteroid::Calculate(Extended jd) {
    CalculateOrbit(jd);
    movedPerturbed_ = turned_ = false;
    if (!IsConic(Elements) || !HasMeaningfulValues(Elements) || (!perturbed_ && frame_ == nullptr)) return;
    // The integration serves real orbits over centuries; a set far outside
    // (grazing the Sun, beyond the planets' reach, or dated millennia away)
    // keeps two-body motion rather than an endless integration.
    const bool integrable = PerihelionDistance(Elements) >= 0.01L && std::fabs(Elements.SemiMajorAxis) <= 1000 &&
                            std::fabs(jd - Elements.Epoch) <= 300 * DaysPerJulianYear;
    TVector3 velocity;
    if (perturbed_ && integrable) {
        if (!orbit_ || !(orbit_->Elements() == Elements)) orbit_ = std::make_unique<TPerturbedOrbit>(Elements);
        orbit_->StateAt(jd, Position, velocity);
        movedPerturbed_ = true;
    } else {
        ConicState(Elements, jd, Position, velocity);
    }
    if (frame_ != nullptr) {
        Position = frame_->Apply(Position);
        velocity = frame_->Apply(velocity);
        turned_ = true;
    }
    osculating_ = OsculatingConic(Position, velocity, jd);
}

const TOrbitalElements& TAsteroid::OrbitElements() const {
    return movedPerturbed_ || turned_ ? osculating_ : Elements;
}

}  // namespace kestrane
