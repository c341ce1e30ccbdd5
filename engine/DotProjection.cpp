/*
 * Reduces a view to a few double constants, so that a position costs only some products and
 * comparisons, and sends blocks of positions to the loop built for the processor's instruction
 * set. The constructors work out the centre, plane rows, scales and limits; the projections only
 * read them. A projection for a rotated frame is first built as a plain one, then has its centre
 * and rows turned.
 */
#include "engine/DotProjection.h"

#include "engine/DotProjectionKernels.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

// The order matters, since DotPattern hands out prefixes: the centre alone, with its four side
// neighbours, or with the corners too.
constexpr TScreenPoint DotPixels[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

}  // namespace

std::span<const TScreenPoint> DotPattern(int markerSize) {
    switch (markerSize) {
        case 1: return std::span(DotPixels).first(5);
        case 2: return std::span(DotPixels);
        // Any size other than 1 or 2 also gives the single pixel.
        default: return std::span(DotPixels).first(1);
    }
}

TDotProjection::TDotProjection(const TViewTransform& view) {
    // Measured from the picture's middle, the plane coordinates need no pan.
    const TVector3& c = view.ViewCenter();
    cx_ = static_cast<double>(c.X);
    cy_ = static_cast<double>(c.Y);
    cz_ = static_cast<double>(c.Z);
    // The plane picks two coordinates; the 3D view the first two rows of the view matrix.
    const TMatrix4& m = view.ViewMatrix();
    // Starts as the XY plane; the other planes change only the entries that differ, so ZY ends
    // with h = (0, 0, 1) and w = (0, 1, 0).
    Extended h[3] = {1, 0, 0}, w[3] = {0, 1, 0};
    switch (view.Plane()) {
        case TPlane::XY: break;
        case TPlane::XZ:
            w[1] = 0;
            w[2] = 1;
            break;
        case TPlane::ZY:
            h[0] = 0;
            h[2] = 1;
            break;
        case TPlane::D3:
            for (int k = 0; k < 3; ++k) {
                h[k] = m[0][static_cast<std::size_t>(k)];
                w[k] = m[1][static_cast<std::size_t>(k)];
            }
            break;
    }
    hx_ = static_cast<double>(h[0]);
    hy_ = static_cast<double>(h[1]);
    hz_ = static_cast<double>(h[2]);
    wx_ = static_cast<double>(w[0]);
    wy_ = static_cast<double>(w[1]);
    wz_ = static_cast<double>(w[2]);
    const Extended dim = view.Dim();
    dim_ = static_cast<double>(dim);
    // The picture spans 2 Dim in each direction: a width of 800 with Dim 2 gives 200 pixels per
    // AU, and h = 0 lands at (0 + 2) * 200 = 400, the middle.
    scaleX_ = static_cast<double>(view.Width() / (2 * dim));
    scaleY_ = static_cast<double>(view.Height() / (2 * dim));
    // The limit of 5 Dim is kept squared, which spares a square root per position.
    farthest2_ = static_cast<double>(25 * dim * dim);
    centerDistance_ = static_cast<double>(VectorLength(c));
    reach_ = static_cast<double>(5 * dim);
    // 0.0009 is 0.03 squared: with Dim 10, positions within 0.3 AU of the Sun are hidden, except
    // the Sun's own place and the view's centre.
    nearest2_ = static_cast<double>(0.0009L * dim * dim);
    left_ = view.Left();
    top_ = view.Top();
    // Pixel accepts the right and bottom edges themselves, so Width + 1 columns and Height + 1
    // rows can be hit.
    right_ = view.Left() + view.Width();
    bottom_ = view.Top() + view.Height();
}

void TDotProjection::ProjectBlock(const TPositionBlock& block, TDotBlock& out) const {
    // The level is chosen once, on the first call; the initialisation of a local static is
    // thread-safe, so blocks may be projected from several threads.
    static const auto project = [] {
        switch (BestInstructionSet()) {
            case TInstructionSet::V2: return &TDotProjectionKernel<TInstructionSet::V2>::Project;
            case TInstructionSet::V3: return &TDotProjectionKernel<TInstructionSet::V3>::Project;
            case TInstructionSet::V4: return &TDotProjectionKernel<TInstructionSet::V4>::Project;
            case TInstructionSet::Baseline: break;
        }
        return &TDotProjectionKernel<TInstructionSet::Baseline>::Project;
    }();
    project(*this, block, out);
}

void TDotProjection::ProjectBlockBuiltFor(TInstructionSet set, const TPositionBlock& block, TDotBlock& out) const {
    switch (set) {
        case TInstructionSet::V2: return TDotProjectionKernel<TInstructionSet::V2>::Project(*this, block, out);
        case TInstructionSet::V3: return TDotProjectionKernel<TInstructionSet::V3>::Project(*this, block, out);
        case TInstructionSet::V4: return TDotProjectionKernel<TInstructionSet::V4>::Project(*this, block, out);
        case TInstructionSet::Baseline: break;
    }
    TDotProjectionKernel<TInstructionSet::Baseline>::Project(*this, block, out);
}

TDotProjection::TDotProjection(const TViewTransform& view, const double (&rotation)[3][3]) : TDotProjection(view) {
    // Pixel takes p - c and its products with the rows h and w; with p = R q,
    // (R q - c) . h = (q - R^T c) . (R^T h): the transposed rotation turns
    // c, h and w into the frame of q.
    auto back = [&rotation](double& x, double& y, double& z) {
        // Copied first, because all three old values are still needed after x has been
        // overwritten.
        const double a = x, b = y, c = z;
        x = rotation[0][0] * a + rotation[1][0] * b + rotation[2][0] * c;
        y = rotation[0][1] * a + rotation[1][1] * b + rotation[2][1] * c;
        z = rotation[0][2] * a + rotation[1][2] * b + rotation[2][2] * c;
    };
    back(cx_, cy_, cz_);
    back(hx_, hy_, hz_);
    back(wx_, wy_, wz_);
}

}  // namespace kestrane
