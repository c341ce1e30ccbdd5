#pragma once
// The masses that pull on integrated minor bodies, as GM.
//
// Given:     nothing.
// Returned:  GM in AU^3 / day^2 (the IAU 2012 astronomical unit, days of
//            86400 s), converted from km^3 / s^2.
// Notes:     Mars to Pluto are the GM of the planet's whole system (planet
//            and satellites), because the planetary theory gives the system's
//            barycentre; the Earth and the Moon are separate bodies.
// Reference: JPL planetary and lunar ephemeris DE440 (R. S. Park, W. M.
//            Folkner, J. G. Williams, D. H. Boggs, AJ 161, 105, 2021), its
//            constants as published in NAIF's gm_de440.tpc; the speed of light
//            from the IAU 2009 system of astronomical constants.

#include "foundation/Constants.h"
#include "foundation/Types.h"

namespace kestrane {

namespace gm_detail {
constexpr Extended kToAUPerDay =
    SecondsPerDay * SecondsPerDay / (AstronomicalUnitKm * AstronomicalUnitKm * AstronomicalUnitKm);
}  // namespace gm_detail

// km^3 / s^2 as DE440 gives them.
constexpr Extended SunGMKm = 1.3271244004127942e11L;
constexpr Extended MercuryGMKm = 2.2031868551400003e4L;
constexpr Extended VenusGMKm = 3.2485859200000000e5L;
constexpr Extended EarthGMKm = 3.9860043550702266e5L;
constexpr Extended MoonGMKm = 4.9028001184575496e3L;
constexpr Extended MarsSystemGMKm = 4.2828375815756102e4L;
constexpr Extended JupiterSystemGMKm = 1.2671276409999998e8L;
constexpr Extended SaturnSystemGMKm = 3.7940584841799997e7L;
constexpr Extended UranusSystemGMKm = 5.7945563999999985e6L;
constexpr Extended NeptuneSystemGMKm = 6.8365271005803989e6L;
constexpr Extended PlutoSystemGMKm = 9.7550000000000000e2L;
constexpr Extended CeresGMKm = 6.2628888644409933e1L;
constexpr Extended PallasGMKm = 1.3665878145967422e1L;
constexpr Extended VestaGMKm = 1.7288232879171513e1L;

// GM in AU^3 / day^2.
constexpr Extended GMInAUPerDay(Extended gmKm) {
    return gmKm * gm_detail::kToAUPerDay;
}

// The speed of light, AU per day (299792.458 km/s).
constexpr Extended SpeedOfLightAUPerDay = 299792.458L * SecondsPerDay / AstronomicalUnitKm;

}  // namespace kestrane
