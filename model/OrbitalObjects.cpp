#include "model/OrbitalObjects.h"

#include <stdexcept>
#include <utility>

namespace kestrane {

TOEObject::TOEObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id)
    : TAstronomialObject(std::move(name), color, id), Elements(elements) {}

bool TOEObject::HasEllipticOrbit() const {
    return IsElliptic(Elements);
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
    if (!HasEllipticOrbit()) {
        Position = {};
        OrbitPoints.fill({});
        return;
    }
    Position = ElementsToPosition(Elements, jd);
    // One period over 359 steps: point 359 closes the revolution, point 360
    // lies one step beyond it; there is no point at jd itself.
    const Extended period = 360 / Elements.DailyMotion;
    const Extended step = period / (OrbitPointCount - 1);
    for (int k = 1; k <= OrbitPointCount; ++k) OrbitPoints[k - 1] = ElementsToPosition(Elements, jd + k * step);
}

TVector3 TOrbitalObject::GetOrbitPoint(int k) const {
    if (k < 1 || k > OrbitPointCount) throw std::out_of_range("orbit point index out of range");
    return OrbitPoints[k - 1];
}

TAsteroid::TAsteroid(std::string name, const TOrbitalElements& elements, TColor color)
    : TOrbitalObject(std::move(name), elements, color, MinorBodyId) {}

}  // namespace kestrane
