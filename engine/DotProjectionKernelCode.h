#pragma once
// The projection of a block of positions (TDotProjection::ProjectBlock), for
// the translation units that build it for one instruction-set level each
// (DotProjectionKernel*.cpp, see foundation/InstructionSets.h). Branch-free
// for the vectoriser; without contraction the same pixels as Pixel.

#include <cstdint>

#include "engine/DotProjectionKernels.h"

namespace kestrane {

template <TInstructionSet Set>
void TDotProjectionKernel<Set>::Project(const TDotProjection& view, const TPositionBlock& block, TDotBlock& out) {
#pragma omp simd
    for (std::size_t j = 0; j < KeplerLanes; ++j) {
        const double x = block.X[j], y = block.Y[j], z = block.Z[j];
        const double vx = x - view.cx_, vy = y - view.cy_, vz = z - view.cz_;
        const double dc2 = vx * vx + vy * vy + vz * vz;
        const double ds2 = x * x + y * y + z * z;
        // The tests joined with & rather than &&, and the selection by a bit
        // mask: no branches, so that the loop vectorises. Only builtins are
        // called: no code built for this level is shared with another.
        const bool tooNear = (dc2 != 0) & (ds2 != 0) & (ds2 < view.nearest2_);
        const bool inView = (dc2 <= view.farthest2_) & !tooNear;
        const std::uint64_t keep = std::uint64_t{0} - static_cast<std::uint64_t>(inView);
        const double h = view.hx_ * vx + view.hy_ * vy + view.hz_ * vz;
        const double w = view.wx_ * vx + view.wy_ * vy + view.wz_ * vz;
        // Out of view the pixel may not fit an int: 0 stands in for it.
        const double across =
            __builtin_bit_cast(double, __builtin_bit_cast(std::uint64_t, (h + view.dim_) * view.scaleX_) & keep);
        const double up =
            __builtin_bit_cast(double, __builtin_bit_cast(std::uint64_t, (w + view.dim_) * view.scaleY_) & keep);
        const int px = view.left_ + static_cast<int>(across);
        const int py = view.bottom_ - static_cast<int>(up);
        out.X[j] = px;
        out.Y[j] = py;
        out.Visible[j] = static_cast<std::int32_t>(inView & (px >= view.left_) & (px <= view.right_) &
                                                   (py >= view.top_) & (py <= view.bottom_));
    }
}

}  // namespace kestrane
