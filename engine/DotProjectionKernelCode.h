#pragma once
// The projection of a block of positions (TDotProjection::ProjectBlock), for
// the translation units that build it for one instruction-set level each
// (DotProjectionKernel*.cpp, see foundation/InstructionSets.h). Branch-free
// for the vectoriser; without contraction the same pixels as Pixel.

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
        const bool inView = dc2 <= view.farthest2_ && !(dc2 != 0 && ds2 != 0 && ds2 < view.nearest2_);
        const double h = view.hx_ * vx + view.hy_ * vy + view.hz_ * vz;
        const double w = view.wx_ * vx + view.wy_ * vy + view.wz_ * vz;
        // Out of view the pixel may not fit an int: 0 stands in for it.
        const double across = inView ? (h + view.dim_) * view.scaleX_ : 0.0;
        const double up = inView ? (w + view.dim_) * view.scaleY_ : 0.0;
        const int px = view.left_ + static_cast<int>(across);
        const int py = view.bottom_ - static_cast<int>(up);
        out.X[j] = px;
        out.Y[j] = py;
        out.Visible[j] =
            inView && px >= view.left_ && px <= view.right_ && py >= view.top_ && py <= view.bottom_ ? 1 : 0;
    }
}

}  // namespace kestrane
