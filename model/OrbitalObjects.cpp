#include "model/OrbitalObjects.h"

#include <stdexcept>
#include <utility>

#include "model/ValueRanges.h"

namespace kestrane {

TOEObject::TOEObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id)
    : TAstronomialObject(std::move(name), color, id), Elements(elements) {}

bool TOEObject::HasEllipticOrbit() const {
    return IsElliptic(Elements) && HasMeaningfulValues(Elements);
}

void TOEObject::Calculate(Extended jd) {
    // A set that Kepler motion cannot move would give an exception or NaN
    // coordinates; such a body stays at the zero position instead.
    Position = HasEllipticOrbit() ? ElementsToPosition(Elements, jd) : TVector3{};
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
    Position = HasEllipticOrbit() ? ElementsToPosition(Elements, jd) : TVector3{};
    outlineJD_ = jd;
}

bool TOrbitalObject::PrepareOutlineOrbit(TKeplerBlock& orbit) const {
    if (!HasEllipticOrbit()) return false;
    PrepareKeplerLane(Elements, orbit, 0);
    for (std::size_t lane = 1; lane < KeplerLanes; ++lane) CopyKeplerLane(orbit, lane, orbit, 0);
    return true;
}

void TOrbitalObject::ComputeOutlineBlock(const TKeplerBlock& orbit, std::size_t block, TPositionBlock& out) const {
    // One period over 359 steps: point 359 closes the revolution, point 360
    // lies one step beyond it; there is no point at the date itself. The
    // dates are formed in double: their rounding (1e-10 days at most) moves
    // a point by far less than the lanes' own 1e-9 AU.
    const double step = static_cast<double>(360 / Elements.DailyMotion / (OrbitPointCount - 1));
    const double start = DaysFromJ2000(outlineJD_);
    double days[KeplerLanes];
    for (std::size_t lane = 0; lane < KeplerLanes; ++lane)
        days[lane] = start + static_cast<double>(block * KeplerLanes + lane + 1) * step;
    KeplerBlockPositions(orbit, days, out);
}

void TOrbitalObject::ComputeOutline(TOrbitOutline& outline) const {
    TKeplerBlock orbit;
    if (!PrepareOutlineOrbit(orbit)) {
        outline.Blocks.fill(TPositionBlock{});
        return;
    }
    for (std::size_t b = 0; b < TOrbitOutline::BlockCount; ++b) ComputeOutlineBlock(orbit, b, outline.Blocks[b]);
}

TVector3 TOrbitalObject::GetOrbitPoint(int k) const {
    if (k < 1 || k > OrbitPointCount) throw std::out_of_range("orbit point index out of range");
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

}  // namespace kestrane
