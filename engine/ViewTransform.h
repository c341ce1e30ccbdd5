#pragma once
// The view transform: scale (Dim) with its grid step, the view plane, the
// rotation of the 3D view, the centre object's position, and the mapping of
// a heliocentric point (AU, ecliptic of date) to a canvas pixel; with the
// visibility test and the distance and angle queries built on the same state.

#include "engine/Canvas.h"
#include "foundation/Types.h"

namespace kestrane {

// The range of Dim, the half width of the shown region, AU.
inline constexpr Extended MinDim = 0.001L;
inline constexpr Extended MaxDim = 100.0L;

// View planes; numbered 0 to 3 in documents.
enum class TPlane { XY = 0, XZ = 1, ZY = 2, D3 = 3 };

class TViewTransform {
public:
    TViewTransform();

    // Half width of the shown region, AU; values outside 0.001..100 are ignored.
    void SetDim(Extended dim);
    Extended Dim() const { return dim_; }
    Extended GridStep() const { return gridStep_; }
    Extended XMin() const { return -dim_; }
    Extended XMax() const { return dim_; }
    Extended YMin() const { return -dim_; }
    Extended YMax() const { return dim_; }

    // Rotation angles in degrees; stored in radians.
    void SetRotX(Extended degrees);
    void SetRotY(Extended degrees);
    void SetRotZ(Extended degrees);
    Extended RotX() const;
    Extended RotY() const;
    Extended RotZ() const;
    const TMatrix4& ViewMatrix() const { return viewMatrix_; }

    void SetPlane(TPlane plane) { plane_ = plane; }
    TPlane Plane() const { return plane_; }

    // Heliocentric position of the centre object (zero for the Sun), AU.
    void SetCenter(const TVector3& center) { center_ = center; }
    const TVector3& Center() const { return center_; }

    // The canvas rectangle of the picture, pixels.
    void SetRect(int left, int top, int width, int height);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Canvas pixel of a heliocentric point; the vertical axis points up.
    TScreenPoint WorldToScreen(const TVector3& point) const;
    // Pixel of a plane coordinate value along the horizontal and vertical
    // axis, counted from Left and from the bottom (Top + Height) of the rectangle.
    int HorizontalPixels(Extended h) const;
    int VerticalPixels(Extended w) const;
    // True for a point within 5 Dim of the centre that is not within 0.03 Dim
    // of the Sun (the Sun and the centre object themselves always pass).
    bool IsInView(const TVector3& point) const;
    // Left <= X <= Left + Width and Top <= Y <= Top + Height.
    bool IsInside(const TScreenPoint& p) const;

    Extended DistanceFromCenter(const TVector3& point) const;  // AU
    Extended DistanceFromSun(const TVector3& point) const;     // AU
    // Angle at the centre object between the Sun and the point, radians 0..pi;
    // -99 when the Sun is the centre or the point is the centre object.
    Extended Elongation(const TVector3& point) const;

private:
    void RebuildViewMatrix();

    Extended dim_ = 2.0L;
    Extended gridStep_ = 0.5L;
    Extended rotX_ = 0, rotY_ = 0, rotZ_ = 0;  // radians
    TMatrix4 viewMatrix_{};
    TPlane plane_ = TPlane::D3;
    TVector3 center_{};
    int left_ = 0, top_ = 0, width_ = 500, height_ = 500;
};

// The largest step of the grid table that fits at least four times into dim
// (0.001 below dim = 0.004), AU.
Extended GridStepForDim(Extended dim);

}  // namespace kestrane
