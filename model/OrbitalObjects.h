#pragma once
// Bodies defined by an orbital element set: the light body without an
// outline, the body with an orbit outline, and the minor body chosen from the
// catalogue. (All the catalogue's bodies at once are no objects: see
// model/CatalogueBodies.h.)

#include <array>
#include <cstddef>
#include <string>

#include "ephemeris/Elements.h"
#include "ephemeris/KeplerLanes.h"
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

// An orbit outline in double precision, AU: points 1..360, point k in lane
// (k - 1) % KeplerLanes of block (k - 1) / KeplerLanes, as the Kepler lanes
// compute them (the lanes beyond point 360 hold points beyond it).
struct TOrbitOutline {
    static constexpr std::size_t BlockCount = (OrbitPointCount + KeplerLanes - 1) / KeplerLanes;
    std::array<TPositionBlock, BlockCount> Blocks;

    // Point k, 1..360 (not checked).
    TVector3 Point(int k) const {
        const TPositionBlock& block = Blocks[static_cast<std::size_t>(k - 1) / KeplerLanes];
        const std::size_t lane = static_cast<std::size_t>(k - 1) % KeplerLanes;
        return {block.X[lane], block.Y[lane], block.Z[lane]};
    }
};

// A body drawn with its orbit: 360 outline points indexed 1..360, point k at
// jd + k * Period / 359, so point 359 is the position one period later.
//
// The outline is not kept: it follows from Elements and the date of the last
// Calculate whenever it is asked for, in double precision on the Kepler lanes
// (ephemeris/KeplerLanes.h, within 1e-9 AU of ElementsToPosition), for a few
// microseconds a body. So a document of many bodies costs no memory for
// outlines, and the drawing computes the outlines of many bodies on several
// threads at once.
class TOrbitalObject : public TOEObject {
public:
    TOrbitalObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id);

    // Position for jd; the outline follows from the date.
    void Calculate(Extended jd) override;
    // The whole outline of the date of the last Calculate, from Elements as
    // they are now; every point zero when the body has no elliptic orbit.
    void ComputeOutline(TOrbitOutline& outline) const;
    // Point k (1..360) of that outline, as ComputeOutline gives it;
    // std::out_of_range for other k.
    TVector3 GetOrbitPoint(int k) const;

protected:
    // Position from Elements (zero when not elliptic), and jd as the date of the outline.
    void CalculateOrbit(Extended jd);

private:
    // Block `block` of the outline from the orbit's constants in every lane.
    void ComputeOutlineBlock(const TKeplerBlock& orbit, std::size_t block, TPositionBlock& out) const;
    // The orbit's constants in every lane; false when not elliptic.
    bool PrepareOutlineOrbit(TKeplerBlock& orbit) const;

    Extended outlineJD_ = 0;  // date of the last Calculate
};

// A minor body (asteroid or comet) chosen from the catalogue; Id is always 11.
class TAsteroid : public TOrbitalObject {
public:
    TAsteroid(std::string name, const TOrbitalElements& elements, TColor color);
};

}  // namespace kestrane
