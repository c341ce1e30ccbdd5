#pragma once
// Bodies defined by an orbital element set: the light body without an
// outline, the body with an orbit outline, and the minor body chosen from the
// catalogue. (All the catalogue's bodies at once are no objects: see
// model/CatalogueBodies.h.)

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "ephemeris/Conics.h"
#include "ephemeris/EclipticOfDate.h"
#include "ephemeris/Elements.h"
#include "ephemeris/KeplerLanes.h"
#include "ephemeris/PerturbedMotion.h"
#include "model/AstronomicalObject.h"

namespace kestrane {

// Light body: elements and one position, no outline. Position is
// heliocentric, rectangular ecliptic, AU, in the frame of its elements.
// Calculate touches no shared state, so bodies may be computed on several
// threads at once.
class TOEObject : public TAstronomialObject {
public:
    TOEObject(std::string name, const TOrbitalElements& elements, TColor color, std::int32_t id);

    // Two-body position for jd on any conic (ephemeris/Conics.h); an element
    // set that no conic motion can move leaves the body at the zero position
    // (see HasOrbit).
    void Calculate(Extended jd) override;
    TSpherical GetPolar() const override;
    // False when Elements describe no conic that two-body motion can move
    // (IsConic: e < 0, no perihelion distance, daily motion 0) or hold a value
    // outside its range (model/ValueRanges.h): such a body is never placed and
    // has no outline. Parabolas and hyperbolas are orbits too.
    bool HasOrbit() const;
    // HasOrbit and an ellipse (e < 1): an orbit with an aphelion and a period.
    bool HasEllipticOrbit() const;
    // The element set of the orbit drawn and tabulated for the date of the
    // last Calculate: Elements for two-body motion; a body that moves
    // otherwise gives its osculating orbit of the date. HasOrbit and
    // HasEllipticOrbit describe this set.
    virtual const TOrbitalElements& OrbitElements() const { return Elements; }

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
    // they are now; every point zero when the body has no orbit. The outline
    // of an open orbit (e >= 1) is the arc within `reach` AU of the Sun,
    // evenly in true anomaly from the incoming to the outgoing branch (the
    // drawing passes the reach of its view; 0 takes the larger of 200 AU and
    // 1.5 times the body's distance).
    void ComputeOutline(TOrbitOutline& outline, Extended reach = 0) const;
    // Point k (1..360) of that outline, as ComputeOutline gives it;
    // std::out_of_range for other k.
    TVector3 GetOrbitPoint(int k) const;

protected:
    // Position from Elements (zero without an orbit), and jd as the date of the outline.
    void CalculateOrbit(Extended jd);
    // The date of the outline.
    Extended OutlineJD() const { return outlineJD_; }

private:
    // Block `block` of the outline from the orbit's constants in every lane.
    void ComputeOutlineBlock(const TKeplerBlock& orbit, std::size_t block, TPositionBlock& out) const;
    // The orbit's constants in every lane; false when not elliptic.
    bool PrepareOutlineOrbit(TKeplerBlock& orbit) const;
    // The outline of an open orbit, see ComputeOutline.
    void ComputeOpenOutline(TOrbitOutline& outline, Extended reach) const;

    Extended outlineJD_ = 0;  // date of the last Calculate
};

// A minor body (asteroid or comet) chosen from the catalogue; Id is always 11.
// It moves on the two-body conic of Elements, or, once SetPerturbed(true),
// on its orbit integrated with the planets' pull from Elements at their epoch
// (ephemeris/PerturbedMotion.h; for q >= 0.01 AU, |a| <= 1000 AU and dates
// within 300 years of the epoch, else two-body); then its drawn orbit is the
// osculating conic of the date. With a frame rotation (SetFrame), Elements are taken as
// referred to the ecliptic and equinox J2000.0 and the position and orbit are
// turned into the ecliptic of date, as the planets are; without one they stay
// in the frame of the elements. Elements themselves never change by moving.
class TAsteroid : public TOrbitalObject {
public:
    TAsteroid(std::string name, const TOrbitalElements& elements, TColor color);
    ~TAsteroid() override;

    void Calculate(Extended jd) override;
    const TOrbitalElements& OrbitElements() const override;

    // Perturbed (true) or two-body motion (false, the default) from the next
    // Calculate on. The integrated states are kept while Elements stay.
    void SetPerturbed(bool perturbed) { perturbed_ = perturbed; }
    bool Perturbed() const { return perturbed_; }
    // The rotation into the frame of the date for the next Calculate, or none
    // (the default); the caller keeps it alive until then.
    void SetFrame(const TFrameRotation* frame) { frame_ = frame; }
    // Whether the last Calculate integrated the motion (perturbed, with an orbit).
    bool MovedPerturbed() const { return movedPerturbed_; }

private:
    bool perturbed_ = false;
    bool movedPerturbed_ = false;
    bool turned_ = false;  // the last Calculate turned into the frame of the date
    const TFrameRotation* frame_ = nullptr;
    std::unique_ptr<TPerturbedOrbit> orbit_;  // made on first use, remade when Elements change
    TOrbitalElements osculating_;
};

}  // namespace kestrane
