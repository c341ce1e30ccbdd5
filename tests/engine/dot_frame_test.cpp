// The dot projection for positions of another frame: a rotation composed into
// the projection gives the pixels of the turned positions, in every plane.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/DotProjection.h"
#include "ephemeris/EclipticOfDate.h"

namespace kestrane {
namespace {

TEST(DotProjectionFrame, ARotationComposedIntoTheProjectionTurnsThePositions) {
    // The frame of 2050 against J2000.0: 0.7 degrees of precession.
    const TFrameRotation frame = J2000ToEclipticOfDate(2469807.5L);
    double rotation[3][3];
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t k = 0; k < 3; ++k) rotation[r][k] = static_cast<double>(frame.M[r][k]);
    for (TPlane plane : {TPlane::XY, TPlane::XZ, TPlane::ZY, TPlane::D3}) {
        TViewTransform view;
        view.SetRect(0, 0, 800, 600);
        view.SetDim(3);
        view.SetPlane(plane);
        view.SetRotX(40);
        view.SetRotZ(25);
        view.SetCenter({0.4L, -0.2L, 0.05L});
        const TDotProjection plain(view);
        const TDotProjection turned(view, rotation);
        int inside = 0, moved = 0, disagree = 0;
        for (int k = 0; k < 2000; ++k) {
            const TVector3 q{2.9L * std::sin(k * 1.7L), 2.9L * std::cos(k * 2.3L), 0.8L * std::sin(k * 0.9L)};
            const TVector3 p = frame.Apply(q);
            TScreenPoint a{}, b{}, unturned{};
            const bool inA =
                plain.Pixel(static_cast<double>(p.X), static_cast<double>(p.Y), static_cast<double>(p.Z), a);
            const bool inB =
                turned.Pixel(static_cast<double>(q.X), static_cast<double>(q.Y), static_cast<double>(q.Z), b);
            plain.Pixel(static_cast<double>(q.X), static_cast<double>(q.Y), static_cast<double>(q.Z), unturned);
            // Only a dot on the picture's edge may fall in on one side and out on the other.
            if (inA != inB) ++disagree;
            if (!inA || !inB) continue;
            ++inside;
            // Rounding may put a dot on the next pixel, never farther.
            EXPECT_LE(std::abs(a.X - b.X) + std::abs(a.Y - b.Y), 1) << k;
            if (unturned.X != b.X || unturned.Y != b.Y) ++moved;
        }
        EXPECT_LE(disagree, 3) << static_cast<int>(plane);
        EXPECT_GT(inside, 500) << static_cast<int>(plane);
        EXPECT_GT(moved, inside / 4) << "the rotation moves the dots";
    }
}

}  // namespace
}  // namespace kestrane
