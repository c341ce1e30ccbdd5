// Bodies at the edges of what files may hold (model/ValueRanges.h): once
// accepted, they are drawn and tabulated at every zoom and date without an
// error, so neither a picture nor the monitor window fails on them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RecordingCanvas.h"
#include "model/ValueRanges.h"
#include "windows/MonitorTable.h"

namespace kestrane {
namespace {

// Stresses one engine with extreme element sets and spacecraft tracks, then paints and tabulates
// them. Two helpers spread a few numbers over whole records: one angle fills four fields with
// differing signs and sizes, and one coordinate makes a two-point track whose x and y change sign
// between its ends. The test loads everything once and then steps the same engine through three
// dates, three zooms and two centres, 18 paints in all. The monitor is refreshed once a date,
// after the paints, so it reads the engine as the last zoom and centre left it.
TOrbitalElements Elements(Extended epoch, Extended angle, Extended a, Extended n, Extended e) {
    return {epoch, angle, -angle, angle / 2, a, n, e, -angle / 3};
}

TTrackData Track(Extended from, Extended to, Extended coordinate) {
    return {from, to, {{from, {coordinate, -coordinate, coordinate / 2}}, {to, {-coordinate, coordinate, 0}}}};
}

TEST(AcceptedBodies, AreDrawnAndTabulatedWithoutAnError) {
    const Extended big = MaxElementAngle;
    const std::vector<TOrbitalElements> sets = {
        Elements(MinJD, big, MaxSemiMajorAxis, MinDailyMotion, 0.999999L),
        Elements(MaxJD, -big, MinSemiMajorAxis, MaxDailyMotion, 0),
        Elements(2451545, 1e-300L, 1, -MaxDailyMotion, 0.5L),
        Elements(2451545, 10, MaxSemiMajorAxis, MaxDailyMotion, 1e-30L),
        Elements(2451545, 10, MinSemiMajorAxis, MinDailyMotion, 0.9L),
        // Accepted without an elliptic orbit.
        Elements(2451545, 10, 2, 0.25L, MaxEccentricity),
        Elements(2451545, 10, -MaxSemiMajorAxis, 0.25L, 0.1L),
        Elements(2451545, 10, 0, 0, 0),
        Elements(2451545, 10, 2, 0.25L, -1),
    };
    TSolarSystem engine;
    for (std::size_t k = 0; k < sets.size(); ++k) {
        // A refused set ends the test here, so a later failure always concerns values that the
        // range check accepts.
        ASSERT_TRUE(HasMeaningfulValues(sets[k])) << k;
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Body " + std::to_string(k), sets[k], 0x00FF00));
    }
    TSpacecraftFileData far;
    far.Name = "Far";
    far.Equinox = MinJD;
    far.Track = Track(2451000, 2452000, MaxSpacecraftCoordinate);
    far.PlanetTracks[3] = Track(2451000, 2452000, MaxSpacecraftCoordinate);
    engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(far, "far.spc", 0x808080));
    TSpacecraftFileData late = far;
    late.Name = "Late";
    late.Equinox = MaxJD;
    // Only the main track is replaced; the copy keeps the planet track of `far` at the maximum
    // coordinate.
    late.Track = Track(2451000, 2452000, MinSpacecraftCoordinate);
    engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(late, "late.spc", 0x808080));

    engine.ShowApsides = engine.ShowLineOfNodes = engine.ShowPerpendiculars = true;
    engine.ShowRotAxis = engine.ShowRotation = engine.ShowNames = true;
    engine.SpacecraftTrajectoryMode = TSpacecraftTrajectoryMode::stmAll;
    TMonitorTable monitor;
    // The first two dates fall inside the tracks, 2451000 to 2452000; the last lies before their
    // first point.
    for (Extended jd : {2451545.0L, 2451500.5L, 2433282.5L}) {
        engine.SetDate(JDToDateRec(0, jd));
        // Without this check, an engine that shows nothing could pass every paint below.
        ASSERT_TRUE(engine.CanShowObjects());
        for (Extended dim : {0.001L, 2.0L, 100.0L}) {
            engine.SetDim(dim);
            for (int center : {9, 3}) {
                engine.SetCenterObject(center);
                TRecordingCanvas canvas;
                EXPECT_NO_THROW(engine.Paint(&canvas, 0, 0, 300, 300, 0, 1)) << jd << " " << dim << " " << center;
            }
        }
        monitor.Refresh(engine);
        for (const TMonitorEntry& entry : monitor.Entries())
            EXPECT_NO_THROW(monitor.Choose(entry.Text)) << entry.Text << " at " << static_cast<double>(jd);
    }
}

}  // namespace
}  // namespace kestrane
