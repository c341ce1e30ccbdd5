#pragma once
// The planetary theory library: heliocentric positions of Mercury .. Pluto and
// the Earth-Moon barycentre from S. L. Moshier's series fitted to JPL DE404.
// One record in, results written into the same record.
//
// Given:     JD, Julian Date (TT; the series time is (JD - J2000.0) / 3652500
//            days, 10000 Julian years) and the library's body number.
// Returned:  geometric heliocentric longitude, latitude (radians) and radius
//            (AU) in the fixed mean ecliptic and equinox of J2000.0, and the
//            same point as X, Y, Z (AU) in the mean equator and equinox of
//            J2000.0 (turned with the obliquity 84381.448").
// Notes:     no light time or aberration. Fit spans: Mercury, Venus, Mars and
//            the barycentre -1350..+3000, Jupiter to Pluto -3000..+3000;
//            outside them the series still evaluate with unknown error.
//            Largest deviations from DE404 within the spans: 0.07" (barycentre)
//            to 1.2" (Pluto) in longitude.
// Reference: S. L. Moshier, trigonometric series fitted to JPL DE404 (1995-96);
//            the planetary mean longitudes of J. L. Simon et al., A&A 282, 663
//            (1994). Data and evaluation: ephemeris/data/planets/README.md.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace kestrane {

// The record exchanged with the library, 64 bytes, little-endian.
struct TPlan404Data {
    double JD;               // in: Julian Date (TT)
    double Spherical[3];     // out: lambda, beta (rad), r (AU), fixed ecliptic and equinox J2000.0
    double Rectangular[3];   // out: X, Y, Z (AU), heliocentric, mean equator and equinox J2000.0
    std::int32_t Body;       // in: 1 Mercury, 2 Venus, 3 Earth-Moon barycentre, 4 Mars,
                             //     5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto
    std::uint8_t Unused[4];  // never read or written by the library
};

static_assert(std::endian::native == std::endian::little, "the record layout is little-endian");
static_assert(sizeof(double) == 8);
static_assert(sizeof(TPlan404Data) == 64);
static_assert(offsetof(TPlan404Data, JD) == 0);
static_assert(offsetof(TPlan404Data, Spherical) == 8);
static_assert(offsetof(TPlan404Data, Rectangular) == 32);
static_assert(offsetof(TPlan404Data, Body) == 56);
static_assert(offsetof(TPlan404Data, Unused) == 60);

// Results of Plan404.
constexpr std::int32_t Plan404Success = 0;
constexpr std::int32_t Plan404BadBody = 1;   // Body outside 1..9
constexpr std::int32_t Plan404BadDate = 2;   // JD is not a finite number
constexpr std::int32_t Plan404NoRecord = 3;  // null record address

// Fills Spherical and Rectangular of *data for data->Body at data->JD; JD and
// Body are left unchanged. On any result other than Plan404Success both outputs
// are zero (except for a null record, where nothing is written). The first
// call parses the embedded series and throws ESeriesTableError if the build
// data is malformed.
extern "C" std::int32_t Plan404(TPlan404Data* data);

}  // namespace kestrane
