// The view transform: grid steps, refused Dim values, projections in every
// plane, the visibility rules, the blocks of dots projected as single dots
// are, the shells of distances out of reach and the elongation.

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

TEST(ViewTransformTest, BlocksOfDotsProjectAsSingleDotsOnEveryInstructionSet) {
    // Positions around and inside the view, on its edges, at the Sun and at
    // the centre, far beyond it and not numbers; views of every plane.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const TPlane plane : {TPlane::XY, TPlane::XZ, TPlane::ZY, TPlane::D3}) {
        TViewTransform view;
        view.SetRect(7, 3, 400, 300);
        view.SetDim(2.5L);
        view.SetRotX(33);
        view.SetRotZ(-20);
        view.SetPlane(plane);
        view.SetCenter({0.5L, -0.25L, 0.125L});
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

}  // namespace
}  // namespace kestrane
