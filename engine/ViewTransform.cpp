#include "engine/ViewTransform.h"

#include <algorithm>
#include <cmath>

#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

// Whole pixels toward zero, held within a range that int can take, so that a
// point far outside the view (satellites and trajectories skip the view test)
// still maps to a pixel well outside the rectangle.
int TruncatePixels(Extended value) {
    constexpr Extended Limit = 1.0e9L;
    if (!(value > -Limit)) return -static_cast<int>(Limit);
    if (value > Limit) return static_cast<int>(Limit);
    return static_cast<int>(value);  // conversion truncates toward zero
}

}  // namespace

Extended GridStepForDim(Extended dim) {
    static constexpr Extended Steps[] = {0.001L, 0.002L, 0.0025L, 0.005L, 0.01L, 0.02L, 0.025L, 0.05L, 0.1L,
                                         0.2L,   0.25L,  0.5L,    1.0L,   2.0L,  2.5L,  5.0L,   10.0L, 20.0L};
    Extended step = 0.001L;
    for (const Extended p : Steps) {
        if (Int(dim / p) > 3) step = p;
    }
    return step;
}

TViewTransform::TViewTransform() {
    SetDim(2.0L);
    RebuildViewMatrix();
}

void TViewTransform::SetDim(Extended dim) {
    if (!(dim >= MinDim && dim <= MaxDim)) return;  // also refuses NaN
    gridStep_ = GridStepForDim(dim);
    dim_ = dim;
}

void TViewTransform::SetRotX(Extended degrees) {
    rotX_ = DegToRad(degrees);
    RebuildViewMatrix();
}

void TViewTransform::SetRotY(Extended degrees) {
    rotY_ = DegToRad(degrees);
    RebuildViewMatrix();
}

void TViewTransform::SetRotZ(Extended degrees) {
    rotZ_ = DegToRad(degrees);
    RebuildViewMatrix();
}

Extended TViewTransform::RotX() const {
    return RadToDeg(rotX_);
}
Extended TViewTransform::RotY() const {
    return RadToDeg(rotY_);
}
Extended TViewTransform::RotZ() const {
    return RadToDeg(rotZ_);
}

// Rx(RotX) x Ry(RotY) x Rz(RotZ): applied to a vector the Z turn acts first.
void TViewTransform::RebuildViewMatrix() {
    viewMatrix_ =
        MatrixMultiply(RotationMatrix(0, rotX_), MatrixMultiply(RotationMatrix(1, rotY_), RotationMatrix(2, rotZ_)));
    UpdateViewCenter();
}

void TViewTransform::SetPlane(TPlane plane) {
    if (plane != plane_) panX_ = panY_ = 0;
    plane_ = plane;
    UpdateViewCenter();
}

void TViewTransform::SetCenter(const TVector3& center) {
    center_ = center;
    UpdateViewCenter();
}

void TViewTransform::SetPan(Extended horizontal, Extended vertical) {
    if (std::isnan(horizontal) || std::isnan(vertical)) return;
    panX_ = std::clamp(horizontal, -MaxPan, MaxPan);
    panY_ = std::clamp(vertical, -MaxPan, MaxPan);
    UpdateViewCenter();
}

// The point of the plane's two axes at (PanX, PanY): in 3D the first two rows
// of the view matrix are those axes (orthonormal, so the transpose turns back).
// Unpanned it is the centre itself, bit for bit.
void TViewTransform::UpdateViewCenter() {
    viewCenter_ = center_;
    if (!IsPanned()) return;
    switch (plane_) {
        case TPlane::XY:
            viewCenter_.X += panX_;
            viewCenter_.Y += panY_;
            break;
        case TPlane::XZ:
            viewCenter_.X += panX_;
            viewCenter_.Z += panY_;
            break;
        case TPlane::ZY:
            viewCenter_.Z += panX_;
            viewCenter_.Y += panY_;
            break;
        case TPlane::D3: {
            const auto& m = viewMatrix_;
            viewCenter_.X += m[0][0] * panX_ + m[1][0] * panY_;
            viewCenter_.Y += m[0][1] * panX_ + m[1][1] * panY_;
            viewCenter_.Z += m[0][2] * panX_ + m[1][2] * panY_;
            break;
        }
    }
}

void TViewTransform::PanByFraction(Extended across, Extended down) {
    SetPan(panX_ - across * (XMax() - XMin()), panY_ + down * (YMax() - YMin()));
}

void TViewTransform::ScreenToPlane(Extended x, Extended y, Extended& h, Extended& w) const {
    h = XMin() + (x - left_) * (XMax() - XMin()) / width_;
    w = YMin() + (top_ + height_ - y) * (YMax() - YMin()) / height_;
}

// The plane point p under the mouse keeps its place when its offset from
// the middle scales with Dim: pan' = p + (pan - p) dim' / dim.
void TViewTransform::SetDimAround(Extended dim, Extended across, Extended down) {
    if (!(dim >= MinDim && dim <= MaxDim)) return;
    const Extended h = XMin() + across * (XMax() - XMin());
    const Extended w = YMax() - down * (YMax() - YMin());
    const Extended ratio = dim / dim_;
    SetDim(dim);
    SetPan(h + (panX_ - h) * ratio, w + (panY_ - w) * ratio);
}

void TViewTransform::SetRect(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

int TViewTransform::HorizontalPixels(Extended h) const {
    return TruncatePixels(width_ * (h - XMin()) / (XMax() - XMin()));
}

int TViewTransform::VerticalPixels(Extended w) const {
    return TruncatePixels(height_ * (w - YMin()) / (YMax() - YMin()));
}

TScreenPoint TViewTransform::WorldToScreen(const TVector3& point) const {
    const Extended vx = point.X - center_.X;
    const Extended vy = point.Y - center_.Y;
    const Extended vz = point.Z - center_.Z;
    Extended h = 0, w = 0;
    switch (plane_) {
        case TPlane::XY:
            h = vx;
            w = vy;
            break;
        case TPlane::XZ:
            h = vx;
            w = vz;
            break;
        case TPlane::ZY:
            h = vz;
            w = vy;
            break;
        case TPlane::D3: {
            const auto& m = viewMatrix_;
            h = m[0][0] * vx + m[0][1] * vy + m[0][2] * vz;
            w = m[1][0] * vx + m[1][1] * vy + m[1][2] * vz;
            break;
        }
    }
    return {left_ + HorizontalPixels(h), top_ + height_ - VerticalPixels(w)};
}

// Runs for every catalogue body at each paint, so the two lengths are formed
// here, with the same arithmetic as VectorLength.
bool TViewTransform::IsInView(const TVector3& point) const {
    const Extended cx = point.X - viewCenter_.X, cy = point.Y - viewCenter_.Y, cz = point.Z - viewCenter_.Z;
    const Extended dc = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (dc > 5 * dim_) return false;
    const Extended ds = std::sqrt(point.X * point.X + point.Y * point.Y + point.Z * point.Z);
    if (dc == 0 || ds == 0) return true;
    if (point.X == center_.X && point.Y == center_.Y && point.Z == center_.Z) return true;
    return ds >= 0.03L * dim_;
}

bool TViewTransform::IsInside(const TScreenPoint& p) const {
    return p.X >= left_ && p.X <= left_ + width_ && p.Y >= top_ && p.Y <= top_ + height_;
}

Extended TViewTransform::DistanceFromCenter(const TVector3& point) const {
    return VectorLength(VectorSub(point, center_));
}

Extended TViewTransform::DistanceFromSun(const TVector3& point) const {
    return VectorLength(point);
}

Extended TViewTransform::Elongation(const TVector3& point) const {
    const Extended dc = DistanceFromCenter(point);
    const Extended ds = DistanceFromSun(point);
    const Extended c = VectorLength(center_);
    if (!(dc > 0 && c > 0)) return -99;
    // Law of cosines in the triangle Sun, centre object, point. For a point on
    // the line through both, rounding can push the cosine just beyond +-1.
    const Extended cosine = std::clamp((ds * ds - dc * dc - c * c) / (-2 * dc * c), -1.0L, 1.0L);
    return ArcCos(cosine);
}

}  // namespace kestrane
