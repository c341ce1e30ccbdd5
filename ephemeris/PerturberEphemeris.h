#pragma once
// The positions of the bodies that pull on integrated minor bodies, from
// Kestrane's own theories, as a shared table of Chebyshev segments filled
// lazily: an integration reads them for every force evaluation without
// calling the series each time.
//
// Given:     a Julian Date (TT).
// Returned:  heliocentric positions, AU, ecliptic and equinox J2000.0, of
//            Mercury, Venus, the Earth, the Moon, Mars, Jupiter, Saturn,
//            Uranus, Neptune and Pluto (the planets' system barycentres as
//            the planetary series give them; plan404/Plan404.h), and of
//            Ceres, Pallas and Vesta (Kepler motion from their osculating
//            elements of 2022, ephemeris/data/perturber-asteroids.txt).
// Notes:     the Earth and the Moon follow from the Earth-Moon barycentre of
//            the series and the geocentric lunar series (Moon.h), precessed
//            from the mean ecliptic of date to J2000.0. Each body is fitted in
//            segments of fixed length (Chebyshev polynomials through the
//            values at the Chebyshev nodes), within 1e-7 AU of the theories.
//            The table is shared by all threads; segments, once made, never
//            change or move.

#include <array>
#include <cstddef>
#include <memory>

#include "foundation/Types.h"

namespace kestrane {

enum class TPerturber : std::size_t {
    Mercury,
    Venus,
    Earth,
    Moon,
    Mars,
    Jupiter,
    Saturn,
    Uranus,
    Neptune,
    Pluto,
    Ceres,
    Pallas,
    Vesta,
};
inline constexpr std::size_t PerturberCount = 13;

// GM of each perturber, AU^3 / day^2 (ephemeris/GravitationalParameters.h),
// in the order of TPerturber.
const std::array<double, PerturberCount>& PerturberGM();
// GM of the Sun, AU^3 / day^2.
double SunGM();

struct TPerturberPositions {
    std::array<std::array<double, 3>, PerturberCount> Position;  // AU
};

// The perturbers' positions straight from the theories, without the table.
TPerturberPositions PerturberPositionsFromTheories(double jdTT);

// A reader of the shared table. Each keeps the segments it last used, so
// that the shared table is asked only when a date leaves them; one reader
// must not be used by two threads at once.
class TPerturberReader {
public:
    TPerturberReader();
    ~TPerturberReader();
    TPerturberReader(const TPerturberReader&) = delete;
    TPerturberReader& operator=(const TPerturberReader&) = delete;
    // All perturbers at jdTT. Without preciseMoon the geocentric Moon comes
    // from its mean orbit of the date instead of the lunar series (within
    // about 2 degrees; the Earth within 1e-6 AU): enough for a body that is
    // not near the Earth, and no series to evaluate. Without preciseMercury
    // Mercury moves on its mean orbit of the date (PlanetMeanElements; within
    // 5e-5 AU of its series over 1900-2100): enough for a body that is not
    // near Mercury, and no series to evaluate for the planet that needs the
    // most of them.
    void Positions(double jdTT, TPerturberPositions& out, bool preciseMoon = true, bool preciseMercury = true);

private:
    struct TCursor;
    std::unique_ptr<TCursor> cursor_;
};

}  // namespace kestrane
