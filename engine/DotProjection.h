#pragma once
// The view transform in double precision for the dots that come by the
// thousand (catalogue bodies, orbit points): the visibility test (IsInView),
// the projection (WorldToScreen) and the inside test (IsInside) of a position
// in one step, with everything that depends only on the view worked out once
// per picture; and the pixels of such a dot.

#include <cstdint>
#include <span>

#include "engine/ViewTransform.h"
#include "ephemeris/KeplerLanes.h"
#include "foundation/InstructionSets.h"

namespace kestrane {

// The pixels of a block of positions (TDotProjection::ProjectBlock): lane j
// is a dot at (X[j], Y[j]) when Visible[j] is 1.
struct TDotBlock {
    std::int32_t X[KeplerLanes];
    std::int32_t Y[KeplerLanes];
    std::int32_t Visible[KeplerLanes];
};

class TDotProjection {
public:
    explicit TDotProjection(const TViewTransform& view);
    // The same projection for positions given in another frame, which
    // `rotation` (rows, orthonormal) turns into the view's: the centre and the
    // two plane rows are turned back once, so Pixel stays as it is (the
    // distances it tests do not change under a rotation).
    TDotProjection(const TViewTransform& view, const double (&rotation)[3][3]);

    // The canvas pixel of a heliocentric position (AU) when the position is in
    // view and its pixel lies inside the picture's rectangle; false otherwise.
    bool Pixel(double x, double y, double z, TScreenPoint& p) const {
        const double vx = x - cx_, vy = y - cy_, vz = z - cz_;
        const double dc2 = vx * vx + vy * vy + vz * vz;
        if (!(dc2 <= farthest2_)) return false;  // also a position that is not a number
        const double ds2 = x * x + y * y + z * z;
        if (dc2 != 0 && ds2 != 0 && ds2 < nearest2_) return false;
        const double h = hx_ * vx + hy_ * vy + hz_ * vz;
        const double w = wx_ * vx + wy_ * vy + wz_ * vz;
        // In view, |h| and |w| are at most 5 Dim: the pixels fit an int.
        p.X = left_ + static_cast<int>((h + dim_) * scaleX_);
        p.Y = bottom_ - static_cast<int>((w + dim_) * scaleY_);
        return p.X >= left_ && p.X <= right_ && p.Y >= top_ && p.Y <= bottom_;
    }

    // Pixel for every lane of a block at once, in loops the compiler
    // vectorises: the same pixels and the same answers.
    void ProjectBlock(const TPositionBlock& block, TDotBlock& out) const;
    // The same with the loops built for level `set`, which the processor must
    // run (SupportedInstructionSets): every level gives the same pixels.
    void ProjectBlockBuiltFor(TInstructionSet set, const TPositionBlock& block, TDotBlock& out) const;

    // False when no position between rMin and rMax AU from the Sun can be
    // in view (all such positions lie farther than 5 Dim from the centre),
    // so that an orbit within that distance needs no outline; true otherwise.
    // The test leaves a margin far beyond the rounding of an outline.
    bool ShellMayBeInView(double rMin, double rMax) const {
        const double margin = 1e-6 * (rMax + centerDistance_ + reach_);
        return rMin <= centerDistance_ + reach_ + margin && rMax >= centerDistance_ - reach_ - margin;
    }

private:
    template <TInstructionSet>
    friend struct TDotProjectionKernel;

    double cx_, cy_, cz_;          // the picture's middle (ViewCenter), AU
    double centerDistance_;        // of the picture's middle from the Sun, AU
    double reach_;                 // the largest distance from the middle in view, AU
    double hx_, hy_, hz_;          // the horizontal plane coordinate as a row
    double wx_, wy_, wz_;          // the vertical one
    double dim_;                   // AU
    double scaleX_, scaleY_;       // pixels per AU
    double farthest2_, nearest2_;  // squared distances of the visibility test
    int left_, top_, right_, bottom_;
};

// The pixels of an orbit or catalogue dot (PlotPoint) around its centre, by
// marker size 0..2: the pixel itself, a plus of five pixels, the 3 x 3 block.
std::span<const TScreenPoint> DotPattern(int markerSize);

}  // namespace kestrane
