#pragma once
// The view transform: scale (Dim) with its grid step, the view plane, the
// rotation of the 3D view, the centre object's position, the pan of the
// picture away from that centre, and the mapping of
// a heliocentric point (AU, ecliptic of date) to a canvas pixel; with the
// visibility test and the distance and angle queries built on the same state.

#include "engine/Canvas.h"
#include "foundation/Types.h"

namespace kestrane {

// The range of Dim, the half width of the shown region, AU.
inline constexpr Extended MinDim = 0.001L;
inline constexpr Extended MaxDim = 100.0L;
// The largest pan along either axis of the picture, AU: far beyond every
// body, and small enough that pixel arithmetic stays exact to the pixel.
inline constexpr Extended MaxPan = 1000.0L;

// View planes; numbered 0 to 3 in documents.
enum class TPlane { XY = 0, XZ = 1, ZY = 2, D3 = 3 };

class TViewTransform {
public:
    TViewTransform();

    // Half width of the shown region, AU; values outside 0.001..100 are ignored.
    void SetDim(Extended dim);
    Extended Dim() const { return dim_; }
    Extended GridStep() const { return gridStep_; }
    // The shown region in plane coordinates (AU from the centre object):
    // the pan plus and minus Dim.
    Extended XMin() const { return panX_ - dim_; }
    Extended XMax() const { return panX_ + dim_; }
    Extended YMin() const { return panY_ - dim_; }
    Extended YMax() const { return panY_ + dim_; }

    // Rotation angles in degrees; stored in radians.
    void SetRotX(Extended degrees);
    void SetRotY(Extended degrees);
    void SetRotZ(Extended degrees);
    Extended RotX() const;
    Extended RotY() const;
    Extended RotZ() const;
    const TMatrix4& ViewMatrix() const { return viewMatrix_; }

    // A new plane starts unpanned: the pan's axes are the plane's.
    void SetPlane(TPlane plane);
    TPlane Plane() const { return plane_; }

    // Heliocentric position of the centre object (zero for the Sun), AU.
    void SetCenter(const TVector3& center);
    const TVector3& Center() const { return center_; }

    // The pan: the plane coordinates (AU from the centre object, along the
    // picture's horizontal axis to the right and its vertical axis up) of the
    // picture's middle. It moves with the centre object as the date changes
    // and keeps its AU as Dim changes. Each value is held within +-MaxPan;
    // a value that is not a number leaves the pan as it is.
    void SetPan(Extended horizontal, Extended vertical);
    Extended PanX() const { return panX_; }
    Extended PanY() const { return panY_; }
    bool IsPanned() const { return panX_ != 0 || panY_ != 0; }
    // Heliocentric position of the picture's middle (the centre object moved
    // by the pan within the plane), AU: the middle of the region in view.
    const TVector3& ViewCenter() const { return viewCenter_; }
    // Moves the picture right and down by these fractions of its width and
    // height, as a drag does: what lay under one point comes under the point
    // that far away. Fractions of the picture rather than pixels, so that
    // the widget's picture need not be the last one painted (a print).
    void PanByFraction(Extended across, Extended down);
    // Sets Dim and pans so that the plane point under the point of the
    // picture at these fractions of its width from the left and of its
    // height from the top stays under it; a Dim outside the range changes
    // nothing.
    void SetDimAround(Extended dim, Extended across, Extended down);
    // The plane coordinates (AU) under a canvas point: the inverse of
    // WorldToScreen before its whole pixels are taken.
    void ScreenToPlane(Extended x, Extended y, Extended& h, Extended& w) const;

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
    // True for a point within 5 Dim of the picture's middle (ViewCenter) that
    // is not within 0.03 Dim of the Sun (the Sun and the centre object
    // themselves always pass that second test).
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
    void UpdateViewCenter();

    Extended dim_ = 2.0L;
    Extended gridStep_ = 0.5L;
    Extended rotX_ = 0, rotY_ = 0, rotZ_ = 0;  // radians
    TMatrix4 viewMatrix_{};
    TPlane plane_ = TPlane::D3;
    TVector3 center_{};
    Extended panX_ = 0, panY_ = 0;  // AU
    TVector3 viewCenter_{};
    int left_ = 0, top_ = 0, width_ = 500, height_ = 500;
};

// The largest step of the grid table that fits at least four times into dim
// (0.001 below dim = 0.004), AU.
Extended GridStepForDim(Extended dim);

}  // namespace kestrane
