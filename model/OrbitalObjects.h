#pragma once
// Bodies defined by an orbital element set: the light catalogue body, the body
// with an orbit outline, and the minor body chosen from the catalogue.

#include <array>
#include <string>

#include "ephemeris/Elements.h"
#include "model/AstronomicalObject.h"

namespace kestrane {

// Light body for bulk use (every catalogue body): elements and one position, no
// outline. Position is heliocentric, rectangular ecliptic, AU, in the frame of
// its elements. Calculate touches no shared state, so bodies may be computed
// on several threads at once.
class TOEObject : public TAstronomialObject {
public:
    TOEObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id);

    // Kepler position for jd; an element set outside the elliptic range leaves
    // the body at the zero position (see HasEllipticOrbit).
    void Calculate(Extended jd) override;
    TSpherical GetPolar() const override;
    // False when Elements cannot be moved by Kepler motion (e >= 1, a <= 0,
    // daily motion 0 or a value not finite): such a body is never placed and has no outline.
    bool HasEllipticOrbit() const;

    TOrbitalElements Elements;
};

// A body drawn with its orbit: 360 outline points indexed 1..360, point k at
// jd + k * Period / 359, so point 359 is the position one period later.
class TOrbitalObject : public TOEObject {
public:
    TOrbitalObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id);

    void Calculate(Extended jd) override;
    // Point k (1..360) of the outline; std::out_of_range for other k.
    TVector3 GetOrbitPoint(int k) const;

protected:
    // Position and outline from Elements (zero when not elliptic); no allocation.
    void CalculateOrbit(Extended jd);

private:
    std::array<TVector3, OrbitPointCount> OrbitPoints{};
};

// A minor body (asteroid or comet) chosen from the catalogue; Id is always 11.
class TAsteroid : public TOrbitalObject {
public:
    TAsteroid(std::string name, const TOrbitalElements& elements, TColor color);
};

}  // namespace kestrane
