// The view transform: grid steps, refused Dim values, projections in every
// plane, the visibility rules, the blocks of dots projected as single dots
// are, the shells of distances out of reach, the elongation, and the pan
// with the zoom around a point of the picture.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/DotProjection.h"
#include "engine/ViewTransform.h"
#include "foundation/Matrices.h"

namespace kestrane {
namespace {

struct GridCase {
    Extended Dim;
    Extended Step;
};

TEST(ViewTransformTest, GridStepIsLargestTableValueFittingFourTimes) {
    const GridCase cases[] = {{0.001L, 0.001L}, {0.0039L, 0.001L}, {0.009L, 0.002L}, {0.0125L, 0.0025L}, {0.05L, 0.01L},
                              {2.0L, 0.5L},     {1.99L, 0.25L},    {40.0L, 10.0L},   {100.0L, 20.0L}};
    for (const auto& c : cases) {
        TViewTransform view;
        view.SetDim(c.Dim);
        EXPECT_EQ(view.GridStep(), c.Step) << "Dim " << static_cast<double>(c.Dim);
        EXPECT_EQ(view.XMin(), -c.Dim);
        EXPECT_EQ(view.YMax(), c.Dim);
    }
}

TEST(ViewTransformTest, DimOutsideRangeLeavesEverything) {
    TViewTransform view;
    view.SetDim(0.3L);
    for (const Extended bad : {0.0005L, 150.0L, -1.0L, static_cast<Extended>(NAN)}) {
        view.SetDim(bad);
        EXPECT_EQ(view.Dim(), 0.3L);
        EXPECT_EQ(view.GridStep(), 0.05L);
        EXPECT_EQ(view.XMax(), 0.3L);
    }
}

struct ProjectionCase {
    TPlane Plane;
    TVector3 Point;
    TScreenPoint Expected;
};

TEST(ViewTransformTest, ProjectionPerPlane) {
    const ProjectionCase cases[] = {
        {TPlane::XY, {1, 0, 0}, {375, 250}},
        {TPlane::XY, {0, 1, 0}, {250, 125}},
        {TPlane::XY, {0, 0, 1}, {250, 250}},
        {TPlane::XZ, {0, 0, 1}, {250, 125}},
        {TPlane::XZ, {0, 1, 0}, {250, 250}},
        {TPlane::ZY, {0, 0, 1}, {375, 250}},  // positive Z lies right of the centre
        {TPlane::ZY, {0, 1, 0}, {250, 125}},
        {TPlane::XY, {-2, -2, 0}, {0, 500}},
        {TPlane::XY, {2, 2, 0}, {500, 0}},
    };
    for (const auto& c : cases) {
        TViewTransform view;
        view.SetDim(2);
        view.SetRect(0, 0, 500, 500);
        view.SetPlane(c.Plane);
        EXPECT_EQ(view.WorldToScreen(c.Point), c.Expected)
            << "plane " << static_cast<int>(c.Plane) << " point " << static_cast<double>(c.Point.X) << ","
            << static_cast<double>(c.Point.Y) << "," << static_cast<double>(c.Point.Z);
    }
}

TEST(ViewTransformTest, ProjectionFollowsRectangleAndCenter) {
    TViewTransform view;
    view.SetDim(2);
    view.SetRect(10, 20, 500, 500);
    view.SetPlane(TPlane::XY);
    view.SetCenter({1, 0, 0});
    EXPECT_EQ(view.WorldToScreen({1, 0, 0}), (TScreenPoint{260, 270}));
    EXPECT_EQ(view.WorldToScreen({2, 1, 0}), (TScreenPoint{385, 145}));
}

TEST(ViewTransformTest, ThreeDWithZeroAnglesEqualsXY) {
    TViewTransform flat, rotated;
    for (auto* view : {&flat, &rotated}) {
        view->SetDim(3);
        view->SetRect(0, 0, 400, 400);
    }
    flat.SetPlane(TPlane::XY);
    rotated.SetPlane(TPlane::D3);
    rotated.SetRotX(0);
    rotated.SetRotY(0);
    rotated.SetRotZ(0);
    for (const TVector3 p : {TVector3{1.3L, -0.7L, 0.4L}, TVector3{-2.9L, 2.1L, -1}, TVector3{0, 0, 5}}) {
        EXPECT_EQ(rotated.WorldToScreen(p), flat.WorldToScreen(p));
    }
}

TEST(ViewTransformTest, RotationOrderZFirstThenX) {
    TViewTransform view;
    view.SetDim(2);
    view.SetRect(0, 0, 500, 500);
    view.SetPlane(TPlane::D3);
    view.SetRotZ(90);  // X turns towards Y
    view.SetRotX(0);
    EXPECT_EQ(view.WorldToScreen({1, 0, 0}), (TScreenPoint{250, 125}));
    view.SetRotX(90);  // then Y turns towards Z, out of the screen plane
    const TScreenPoint p = view.WorldToScreen({1, 0, 0});
    EXPECT_EQ(p.X, 250);
    EXPECT_NEAR(p.Y, 250, 1);
}

TEST(ViewTransformTest, RotationReadsBackInDegrees) {
    TViewTransform view;
    view.SetRotX(30);
    view.SetRotZ(-145);
    EXPECT_NEAR(static_cast<double>(view.RotX()), 30.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(view.RotZ()), -145.0, 1e-12);
}

TEST(ViewTransformTest, FarPointsStayFarOutside) {
    TViewTransform view;
    view.SetDim(0.001L);
    view.SetRect(0, 0, 500, 500);
    view.SetPlane(TPlane::XY);
    const TScreenPoint p = view.WorldToScreen({1e12L, -1e12L, 0});
    EXPECT_GT(p.X, 1000000);
    EXPECT_GT(p.Y, 1000000);
    EXPECT_FALSE(view.IsInside(p));
}

TEST(ViewTransformTest, IsInViewRules) {
    TViewTransform view;
    view.SetDim(1);
    EXPECT_TRUE(view.IsInView({0, 0, 0}));       // the Sun
    EXPECT_FALSE(view.IsInView({0.02L, 0, 0}));  // on the Sun's disc
    EXPECT_TRUE(view.IsInView({0.03L, 0, 0}));
    EXPECT_TRUE(view.IsInView({5, 0, 0}));
    EXPECT_FALSE(view.IsInView({5.01L, 0, 0}));
    view.SetCenter({0.02L, 0, 0});
    EXPECT_TRUE(view.IsInView({0.02L, 0, 0}));  // the centre object itself
    view.SetCenter({10, 0, 0});
    EXPECT_FALSE(view.IsInView({0, 0, 0}));  // the Sun beyond 5 Dim of the centre
}

TEST(ViewTransformTest, ShellsBeyondReachOfTheViewAreLeftOut) {
    // The view reaches 5 Dim from the centre: a shell of distances from the
    // Sun (an orbit's perihelion and aphelion) may hold a point in view only
    // where it meets that ball. Every shell with a point found in view must pass.
    struct Case {
        TVector3 center;
        Extended dim, rMin, rMax;
        bool mayBeInView;
    };
    const Case cases[] = {
        {{0, 0, 0}, 2, 9, 12, true},          {{0, 0, 0}, 2, 10.5L, 12, false},
        {{1, 0, 0}, 0.05L, 1.3L, 2, false},   {{1, 0, 0}, 0.05L, 0.5L, 0.7L, false},
        {{1, 0, 0}, 0.05L, 0.7L, 0.8L, true}, {{1, 0, 0}, 0.05L, 0.5L, 1.5L, true},
        {{0, 1, 0}, 0.05L, 1.2L, 1.3L, true}, {{0, 1, 0}, 0.05L, 1.2501L, 3, false},
    };
    for (const Case& c : cases) {
        TViewTransform view;
        view.SetDim(c.dim);
        view.SetCenter(c.center);
        const TDotProjection projection(view);
        const bool answer = projection.ShellMayBeInView(static_cast<double>(c.rMin), static_cast<double>(c.rMax));
        EXPECT_EQ(answer, c.mayBeInView) << static_cast<double>(c.rMin) << " .. " << static_cast<double>(c.rMax);
        // Points of the shell on the line through the Sun and the centre and off it.
        for (int k = 0; k <= 20; ++k) {
            const Extended r = c.rMin + (c.rMax - c.rMin) * k / 20;
            const Extended length = VectorLength(c.center);
            const TVector3 toward = length > 0 ? VectorScale(c.center, r / length) : TVector3{r, 0, 0};
            for (const TVector3& point : {toward, VectorScale(toward, -1), TVector3{0, 0, r}}) {
                if (view.IsInView(point)) {
                    EXPECT_TRUE(answer) << static_cast<double>(r);
                }
            }
        }
    }
}

// A view of the plane (the 3D one turned) on a rectangle away from (0, 0),
// centred away from the Sun.
TViewTransform TurnedView(TPlane plane) {
    TViewTransform view;
    view.SetRect(7, 3, 400, 300);
    view.SetDim(2.5L);
    view.SetRotX(33);
    view.SetRotZ(-20);
    view.SetPlane(plane);
    view.SetCenter({0.5L, -0.25L, 0.125L});
    return view;
}

TEST(ViewTransformTest, BlocksOfDotsProjectAsSingleDotsOnEveryInstructionSet) {
    // Positions around and inside the view, on its edges, at the Sun and at
    // the centre, far beyond it and not numbers; views of every plane.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const TPlane plane : {TPlane::XY, TPlane::XZ, TPlane::ZY, TPlane::D3}) {
        const TViewTransform view = TurnedView(plane);
        const TDotProjection projection(view);
        for (int round = 0; round < 300; ++round) {
            TPositionBlock block;
            for (std::size_t j = 0; j < KeplerLanes; ++j) {
                const double reach = round % 3 == 0 ? 20 : 3;
                block.X[j] = reach * unit(random);
                block.Y[j] = reach * unit(random);
                block.Z[j] = reach * unit(random);
            }
            block.X[0] = block.Y[0] = block.Z[0] = 0;                  // the Sun
            block.X[1] = 0.5, block.Y[1] = -0.25, block.Z[1] = 0.125;  // the centre
            block.X[2] = std::nan("");
            block.Y[3] = 1e300;
            block.X[4] = 0.5 + 2.5, block.Y[4] = -0.25, block.Z[4] = 0.125;  // the right edge
            for (const TInstructionSet set : SupportedInstructionSets()) {
                TDotBlock dots;
                projection.ProjectBlockBuiltFor(set, block, dots);
                for (std::size_t j = 0; j < KeplerLanes; ++j) {
                    TScreenPoint p;
                    const bool visible = projection.Pixel(block.X[j], block.Y[j], block.Z[j], p);
                    ASSERT_EQ(dots.Visible[j] == 1, visible) << InstructionSetName(set) << " lane " << j;
                    if (visible) {
                        ASSERT_EQ(dots.X[j], p.X) << InstructionSetName(set) << " lane " << j;
                        ASSERT_EQ(dots.Y[j], p.Y) << InstructionSetName(set) << " lane " << j;
                    }
                }
            }
        }
    }
}

TEST(ViewTransformTest, InsideTestIncludesRightAndBottomEdges) {
    TViewTransform view;
    view.SetRect(10, 20, 100, 50);
    EXPECT_TRUE(view.IsInside({10, 20}));
    EXPECT_TRUE(view.IsInside({110, 70}));
    EXPECT_FALSE(view.IsInside({111, 70}));
    EXPECT_FALSE(view.IsInside({10, 19}));
}

TEST(ViewTransformTest, Elongation) {
    TViewTransform view;
    EXPECT_EQ(view.Elongation({1, 0, 0}), -99);  // the Sun is the centre
    view.SetCenter({1, 0, 0});
    EXPECT_EQ(view.Elongation({1, 0, 0}), -99);  // the centre object itself
    EXPECT_NEAR(static_cast<double>(view.Elongation({1, 1, 0})), M_PI / 2, 1e-15);
    // Points on the line through the Sun and the centre: the cosine may leave
    // [-1, 1] by rounding, the angle must still be 0 or pi.
    for (const Extended x : {0.3L, 1e-17L, 0.7L}) {
        EXPECT_NEAR(static_cast<double>(view.Elongation({x, 0, 0})), 0.0, 1e-9);
    }
    for (const Extended x : {1.1L, 3.0L, 1 + 1e-17L}) {
        EXPECT_NEAR(static_cast<double>(view.Elongation({x, 0, 0})), M_PI, 1e-9);
    }
    view.SetCenter({0.1L, 0.7L, 0.3L});
    EXPECT_FALSE(std::isnan(view.Elongation({0.1L * 3, 0.7L * 3, 0.3L * 3})));
}

// --- the pan and the zoom around a point --------------------------------------

// The heliocentric point at plane coordinates (h, w) of the view, depth 0.
TVector3 PlanePoint(const TViewTransform& view, Extended h, Extended w) {
    TVector3 p = view.Center();
    switch (view.Plane()) {
        case TPlane::XY: return {p.X + h, p.Y + w, p.Z};
        case TPlane::XZ: return {p.X + h, p.Y, p.Z + w};
        case TPlane::ZY: return {p.X, p.Y + w, p.Z + h};
        case TPlane::D3: break;
    }
    const TMatrix4& m = view.ViewMatrix();
    return {p.X + h * m[0][0] + w * m[1][0], p.Y + h * m[0][1] + w * m[1][1], p.Z + h * m[0][2] + w * m[1][2]};
}

bool SamePoint(const TVector3& a, const TVector3& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

constexpr TPlane AllPlanes[] = {TPlane::XY, TPlane::XZ, TPlane::ZY, TPlane::D3};

TEST(ViewTransformPanTest, WithoutAPanEveryPixelIsAsBeforeBitForBit) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const TPlane plane : AllPlanes) {
        const TViewTransform fresh = TurnedView(plane);
        TViewTransform returned = TurnedView(plane);
        returned.SetPan(0.7L, -1.3L);
        returned.PanByFraction(-0.03L, 0.1L);
        returned.SetPan(0, 0);
        EXPECT_EQ(returned.XMin(), -fresh.Dim());
        EXPECT_EQ(returned.YMax(), fresh.Dim());
        EXPECT_FALSE(returned.IsPanned());
        EXPECT_TRUE(SamePoint(returned.ViewCenter(), fresh.Center()));
        const TDotProjection before(fresh), after(returned);
        for (int k = 0; k < 2000; ++k) {
            const TVector3 p{6 * unit(random), 6 * unit(random), 6 * unit(random)};
            ASSERT_EQ(returned.WorldToScreen(p), fresh.WorldToScreen(p));
            ASSERT_EQ(returned.IsInView(p), fresh.IsInView(p));
            TScreenPoint a{}, b{};
            const auto x = static_cast<double>(p.X), y = static_cast<double>(p.Y), z = static_cast<double>(p.Z);
            ASSERT_EQ(after.Pixel(x, y, z, a), before.Pixel(x, y, z, b));
            ASSERT_EQ(a, b);
        }
    }
}

TEST(ViewTransformPanTest, ThePannedPointLiesInTheMiddleAndTheViewReachesAroundIt) {
    for (const TPlane plane : AllPlanes) {
        TViewTransform view = TurnedView(plane);
        view.SetPan(30, -4);  // 12 Dim and more away: the centre object is out of view
        const TVector3 middle = PlanePoint(view, 30, -4);
        EXPECT_NEAR(static_cast<double>(VectorLength(VectorSub(view.ViewCenter(), middle))), 0, 1e-15);
        const TScreenPoint p = view.WorldToScreen(middle);
        EXPECT_NEAR(p.X, 7 + 200, 1) << static_cast<int>(plane);
        EXPECT_NEAR(p.Y, 3 + 150, 1) << static_cast<int>(plane);
        TScreenPoint dot;
        ASSERT_TRUE(TDotProjection(view).Pixel(static_cast<double>(middle.X), static_cast<double>(middle.Y),
                                               static_cast<double>(middle.Z), dot));
        EXPECT_NEAR(dot.X, p.X, 1);
        EXPECT_NEAR(dot.Y, p.Y, 1);
        // In view: 4.9 Dim from the middle; out: the centre object, 12 Dim away.
        EXPECT_TRUE(view.IsInView(PlanePoint(view, 30 + 4.9L * 2.5L, -4)));
        EXPECT_FALSE(view.IsInView(PlanePoint(view, 30 + 5.1L * 2.5L, -4)));
        EXPECT_FALSE(view.IsInView(view.Center()));
        EXPECT_TRUE(TDotProjection(view).ShellMayBeInView(static_cast<double>(VectorLength(middle)),
                                                          static_cast<double>(VectorLength(middle))));
    }
}

TEST(ViewTransformPanTest, ADragMovesEveryPointByThePixelsDragged) {
    for (const TPlane plane : AllPlanes) {
        TViewTransform view = TurnedView(plane);
        const TVector3 p = PlanePoint(view, 0.3L, 0.8L);
        const TScreenPoint before = view.WorldToScreen(p);
        view.PanByFraction(37.0L / 400, -23.0L / 300);  // the picture is 400 x 300
        const TScreenPoint after = view.WorldToScreen(p);
        EXPECT_NEAR(after.X - before.X, 37, 1) << static_cast<int>(plane);
        EXPECT_NEAR(after.Y - before.Y, -23, 1) << static_cast<int>(plane);
        // The centre object's position moves with the date: the pan goes with it.
        view.SetCenter(VectorAdd(view.Center(), {0.2L, 0.1L, 0.05L}));
        EXPECT_EQ(view.WorldToScreen(PlanePoint(view, 0.3L, 0.8L)), after);
    }
}

// After a zoom around a pixel, the plane point under it is still there: the
// zoom in and out, from an unpanned and a panned view, at the middle, a corner
// and between.
TEST(ViewTransformPanTest, TheZoomKeepsThePointUnderTheMouse) {
    struct Case {
        Extended PanX, PanY;  // AU before the zoom
        int X, Y;             // the mouse
        Extended Dim;         // after the zoom
    };
    const Case cases[] = {
        {0, 0, 300, 80, 0.5L},         {0, 0, 207, 153, 0.01L}, {0, 0, 10, 290, 40},
        {1.2L, -0.4L, 60, 200, 0.08L}, {-7, 3, 399, 5, 9},      {0, 0, 100, 100, MinDim},
    };
    for (const TPlane plane : AllPlanes) {
        for (const Case& c : cases) {
            TViewTransform view = TurnedView(plane);
            view.SetPan(c.PanX, c.PanY);
            Extended h = 0, w = 0;
            view.ScreenToPlane(c.X, c.Y, h, w);
            view.SetDimAround(c.Dim, (c.X - 7) / 400.0L, (c.Y - 3) / 300.0L);
            ASSERT_EQ(view.Dim(), c.Dim);
            Extended h2 = 0, w2 = 0;
            view.ScreenToPlane(c.X, c.Y, h2, w2);
            EXPECT_NEAR(static_cast<double>(h2 - h), 0, 1e-12) << static_cast<int>(plane) << " " << c.X;
            EXPECT_NEAR(static_cast<double>(w2 - w), 0, 1e-12) << static_cast<int>(plane) << " " << c.X;
            const TScreenPoint p = view.WorldToScreen(PlanePoint(view, h, w));
            EXPECT_NEAR(p.X, c.X, 1) << static_cast<int>(plane) << " " << c.X;
            EXPECT_NEAR(p.Y, c.Y, 1) << static_cast<int>(plane) << " " << c.X;
        }
    }
}

TEST(ViewTransformPanTest, RefusedValuesLeaveThePanAndANewPlaneStartsUnpanned) {
    TViewTransform view = TurnedView(TPlane::XY);
    view.SetPan(1, 2);
    // A zoom beyond the range changes neither the scale nor the pan.
    for (const Extended dim : {MinDim / 2, MaxDim * 2, static_cast<Extended>(NAN)}) {
        view.SetDimAround(dim, 0.2L, 0.3L);
        EXPECT_EQ(view.Dim(), 2.5L);
        EXPECT_EQ(view.PanX(), 1);
        EXPECT_EQ(view.PanY(), 2);
    }
    view.SetPan(static_cast<Extended>(NAN), 5);
    EXPECT_EQ(view.PanY(), 2);
    view.SetPan(1e30L, -static_cast<Extended>(INFINITY));
    EXPECT_EQ(view.PanX(), MaxPan);
    EXPECT_EQ(view.PanY(), -MaxPan);
    view.SetPan(1, 2);
    view.SetPlane(TPlane::XY);
    EXPECT_TRUE(view.IsPanned());
    view.SetPlane(TPlane::XZ);
    EXPECT_FALSE(view.IsPanned());
    EXPECT_TRUE(SamePoint(view.ViewCenter(), view.Center()));
}

}  // namespace
}  // namespace kestrane
