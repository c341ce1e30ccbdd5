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
    outlineCurrent_ = false;
}

const TOrbitalObject::TOutline& TOrbitalObject::Outline() const {
    static const TOutline NoOutline{};
    if (!outlineCurrent_) {
        if (!HasEllipticOrbit()) {
            outline_.reset();
        } else {
            if (!outline_) outline_ = std::make_unique<TOutline>();
            // One period over 359 steps: point 359 closes the revolution, point
            // 360 lies one step beyond it; there is no point at jd itself.
            const Extended period = 360 / Elements.DailyMotion;
            const Extended step = period / (OrbitPointCount - 1);
            for (int k = 1; k <= OrbitPointCount; ++k) {
                const TVector3 p = ElementsToPosition(Elements, outlineJD_ + k * step);
                (*outline_)[static_cast<std::size_t>(k - 1)] = {static_cast<double>(p.X), static_cast<double>(p.Y),
                                                                static_cast<double>(p.Z)};
            }
        }
        outlineCurrent_ = true;
    }
    return outline_ ? *outline_ : NoOutline;
}

TVector3 TOrbitalObject::GetOrbitPoint(int k) const {
    if (k < 1 || k > OrbitPointCount) throw std::out_of_range("orbit point index out of range");
    const TOutlinePoint& p = Outline()[static_cast<std::size_t>(k - 1)];
    return {p.X, p.Y, p.Z};
}

TAsteroid::TAsteroid(std::string name, const TOrbitalElements& elements, TColor color)
    : TOrbitalObject(std::move(name), elements, color, MinorBodyId) {}

}  // namespace kestrane
