#pragma once
// Delta T = TT - UT: the difference between Terrestrial Time, the uniform
// time of the theories, and Universal Time, the time of the Earth's rotation
// in which dates are typed and stored.

#include "foundation/Types.h"

namespace kestrane {

// Delta T in seconds for a Julian Date in UT.
// Notes:     from 1657 to 2023 September the observed values of
//            ephemeris/data/delta-t.txt (USNO and IERS), linearly
//            interpolated; before and after, the polynomials of F. Espenak
//            and J. Meeus (2006; NASA Five Millennium Canon of Solar
//            Eclipses, "Polynomial expressions for Delta T"), with the
//            difference to the table at its ends faded out linearly over
//            100 years, so that Delta T is continuous where they meet.
// Reference: F. Espenak, J. Meeus, NASA/TP-2006-214141 (2006), sect. 2.6.
Extended DeltaTSeconds(Extended jdUT);

// The Julian Dates where the observed table begins and ends (TT).
Extended DeltaTTableStart();
Extended DeltaTTableEnd();

// jdUT + Delta T: the Julian Date in TT.
Extended UniversalToTerrestrial(Extended jdUT);

// The Julian Date in UT of a Julian Date in TT: the inverse of
// UniversalToTerrestrial (Delta T changes by well under a second a day, so
// two steps give it to far below a microsecond).
Extended TerrestrialToUniversal(Extended jdTT);

}  // namespace kestrane
