#pragma once
// Bodies defined by an orbital element set: the light body without an
// outline, the body with an orbit outline, and the minor body chosen from the
// catalogue. (All the catalogue's bodies at once are no objects: see
// model/CatalogueBodies.h.)

#include <array>
#include <memory>
#include <string>

#include "ephemeris/Elements.h"
#include "model/AstronomicalObject.h"

namespace kestrane {

// Light body: elements and one position, no outline. Position is
// heliocentric, rectangular ecliptic, AU, in the frame of its elements.
// Calculate touches no shared state, so bodies may be computed on several
// threads at once.
class TOEObject : public TAstronomialObject {
public:
    TOEObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id);

    // Kepler position for jd; an element set outside the elliptic range leaves
    // the body at the zero position (see HasEllipticOrbit).
    void Calculate(Extended jd) override;
    TSpherical GetPolar() const override;
    // False when Elements cannot be moved by Kepler motion (e >= 1, a <= 0,
    // daily motion 0) or hold a value outside its range (model/ValueRanges.h):
    // such a body is never placed and has no outline.
    bool HasEllipticOrbit() const;

    TOrbitalElements Elements;
};

// A body drawn with its orbit: 360 outline points indexed 1..360, point k at
// jd + k * Period / 359, so point 359 is the position one period later.
//
// The outline is computed on its first use after Calculate (the drawing of
// the orbit), not by Calculate itself, and kept in double precision (AU), so
// that a document of many bodies loads quickly and costs little memory until
// orbits are drawn; a body whose orbit is never drawn never holds one. Its
// first use computes it from the Elements of that moment for the date of the
// last Calculate; one body's outline is not to be used on two threads at once.
class TOrbitalObject : public TOEObject {
public:
    TOrbitalObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id);

    // Position for jd; the outline follows on its next use.
    void Calculate(Extended jd) override;
    // Point k (1..360) of the outline; std::out_of_range for other k. The zero
    // vector for every k when the body has no elliptic orbit.
    TVector3 GetOrbitPoint(int k) const;

protected:
    // Position from Elements (zero when not elliptic); the outline of jd is
    // computed when it is next used.
    void CalculateOrbit(Extended jd);

private:
    struct TOutlinePoint {
        double X, Y, Z;
    };
    using TOutline = std::array<TOutlinePoint, OrbitPointCount>;
    const TOutline& Outline() const;

    Extended outlineJD_ = 0;                     // date of the last Calculate
    mutable bool outlineCurrent_ = true;         // false until the outline of outlineJD_ is computed
    mutable std::unique_ptr<TOutline> outline_;  // none: all points zero
};

// A minor body (asteroid or comet) chosen from the catalogue; Id is always 11.
class TAsteroid : public TOrbitalObject {
public:
    TAsteroid(std::string name, const TOrbitalElements& elements, TColor color);
};

}  // namespace kestrane
