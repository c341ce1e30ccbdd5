/*
 * Exports one C entry point that checks a caller's record, evaluates the series of the requested
 * body and writes the position back in two forms. The body is checked before the date, so a record
 * with both wrong returns Plan404BadBody.
 */
#include "ephemeris/plan404/Plan404.h"

#include <cmath>

#include "ephemeris/plan404/BodySeries.h"
#include "ephemeris/plan404/EvaluateSeries.h"
#include "ephemeris/plan404/J2000Frame.h"

namespace kestrane {

namespace {

void ClearOutputs(TPlan404Data& data) {
    for (int i = 0; i < 3; ++i) {
        data.Spherical[i] = 0;
        data.Rectangular[i] = 0;
    }
}

}  // namespace

extern "C" std::int32_t Plan404(TPlan404Data* data) {
    if (data == nullptr) return Plan404NoRecord;
    TPlan404Data& record = *data;
    const TSeriesTable* table = BodySeries(record.Body);
    if (table == nullptr) {
        ClearOutputs(record);
        return Plan404BadBody;
    }
    if (!std::isfinite(record.JD)) {
        ClearOutputs(record);
        return Plan404BadDate;
    }

    const TSpherical ecliptic = EvaluateSeries(*table, BodySeriesArguments(), record.JD);
    const TVector3 equatorial = EclipticToEquatorialJ2000(PolarToRectangular(ecliptic));

    // Rounding to double happens just here; the rectangular values were computed from the
    // unrounded Extended angles and radius.
    record.Spherical[0] = static_cast<double>(ecliptic.Lon);
    record.Spherical[1] = static_cast<double>(ecliptic.Lat);
    record.Spherical[2] = static_cast<double>(ecliptic.R);
    record.Rectangular[0] = static_cast<double>(equatorial.X);
    record.Rectangular[1] = static_cast<double>(equatorial.Y);
    record.Rectangular[2] = static_cast<double>(equatorial.Z);
    return Plan404Success;
}

}  // namespace kestrane
