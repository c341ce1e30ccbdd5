#pragma once
// Shared numerical types. Every astronomical and geometric value is an 80-bit
// extended real; angles are radians inside the numerical layers.

#include <array>
#include <cstdint>
#include <limits>

namespace kestrane {

using Extended = long double;
// The significand, not the size: a 128-bit quad or a double pair is as large
// but gives other numbers, so a port to such a long double fails here.
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must have the 64-bit significand of the x87 format");

// Cartesian 3-vector; unit is the caller's (AU for positions, AU/day for velocities).
struct TVector3 {
    Extended X = 0, Y = 0, Z = 0;

    Extended& operator[](int i) { return i == 0 ? X : (i == 1 ? Y : Z); }
    Extended operator[](int i) const { return i == 0 ? X : (i == 1 ? Y : Z); }
    friend bool operator==(const TVector3&, const TVector3&) = default;
};

// Spherical form of a vector: longitude (or right ascension), latitude (or declination), length.
struct TSpherical {
    Extended Lon = 0, Lat = 0, R = 0;
    friend bool operator==(const TSpherical&, const TSpherical&) = default;
};

// 4x4 matrix, row-major, [row][column]; rows 0..2 hold a rotation and a translation column.
using TMatrix4 = std::array<std::array<Extended, 4>, 4>;

// An angle split for display; Degrees is never negative, the sign is separate.
struct TDMSAngle {
    std::int32_t Degrees = 0;
    std::int32_t Minutes = 0;
    Extended Seconds = 0;
    std::int32_t Sign = 1;
};

}  // namespace kestrane
