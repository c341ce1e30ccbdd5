/*
 * Recognises the form of a trajectory text, has the matching reader make a table of it and turns
 * that table into spacecraft file data. For each state the date is converted first, because the
 * place of the centre is computed for the converted date. Any state that fails a check ends the
 * whole import with an exception, so no partial result is returned.
 */
#include "model/TrajectoryImport.h"

#include <optional>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/FileBytes.h"
#include "foundation/Matrices.h"
#include "model/HorizonsVectorTable.h"
#include "model/OrbitEphemerisMessage.h"
#include "model/ValueRanges.h"

namespace kestrane {

// Uses the same two tests as ImportTrajectory, so true means that a reader will be chosen, not
// that the text will parse.
bool IsTrajectoryText(std::string_view text) {
    return IsOrbitEphemerisMessage(text) || IsHorizonsVectorTable(text);
}

TSpacecraftFileData TrajectoryToSpacecraft(const TTrajectoryTable& table, const std::string& fileName) {
    // Does not return: the code after each check relies on that, for instance when it dereferences
    // jd.
    const auto fail = [&](int line, const std::string& message) { ThrowTrajectoryError(fileName, line, message); };
    TSpacecraftFileData data;
    data.Header = "Kestrane spacecraft trajectory from the " + table.Format + " " +
                  std::filesystem::path(fileName).filename().string();
    data.Name = table.Name.empty() ? std::filesystem::path(fileName).stem().string() : table.Name;
    data.Equinox = EpochJ2000;
    // Lives outside the segment loop and holds converted dates, so the order is checked across
    // segments even when their time scales differ. After a UTC state at noon on 2000 January 1, a
    // TDB state at 12:00:30 is refused, as the first one lies at 12:01:04.184.
    std::optional<TTrajectoryState> previous;
    for (const TTrajectorySegment& segment : table.Segments) {
        const int planet = CentrePlanet(segment.Centre);
        for (const TTrajectoryState& state : segment.States) {
            const std::optional<Extended> jd = ToDynamicalTime(state.JD, segment.TimeScale);
            if (!jd)
                fail(state.Line, "a date in " + TimeScaleName(segment.TimeScale) +
                                     " before 1972 cannot be turned into dynamical time");
            if (!IsMeaningfulJD(*jd)) fail(state.Line, "the date lies outside the calendar");
            if (previous && *jd <= previous->JD)
                fail(state.Line, "the epoch is not later than the one on line " + std::to_string(previous->Line) +
                                     ": the states must follow in time, without repeats");
            previous = TTrajectoryState{*jd, {}, state.Line};
            const TVector3 around =
                VectorScale(ToEclipticJ2000(state.PositionKm, segment.Frame), 1 / AstronomicalUnitKm);
            const TVector3 heliocentric = VectorAdd(around, HeliocentricCentre(segment.Centre, *jd));
            // The file reader applies the same coordinate test, so a value let through here would
            // make the written file unreadable.
            for (const Extended x : {heliocentric.X, heliocentric.Y, heliocentric.Z, around.X, around.Y, around.Z})
                if (!IsMeaningfulCoordinate(x))
                    fail(state.Line, "the position lies outside the range of spacecraft files");
            data.Track.Points.push_back({*jd, heliocentric});
            if (planet >= 0) data.PlanetTracks[static_cast<std::size_t>(planet)].Points.push_back({*jd, around});
        }
    }
    for (TTrackData* track : {&data.Track, &data.PlanetTracks[0], &data.PlanetTracks[1], &data.PlanetTracks[2],
                              &data.PlanetTracks[3], &data.PlanetTracks[4], &data.PlanetTracks[5],
                              &data.PlanetTracks[6], &data.PlanetTracks[7], &data.PlanetTracks[8]}) {
        // An empty track has no front or back point, so it keeps its zero span. In the others the
        // points ascend in time, which makes the first and last dates the span.
        if (track->Points.empty()) continue;
        track->Start = track->Points.front().JD;
        track->End = track->Points.back().JD;
    }
    return data;
}

TSpacecraftFileData ImportTrajectory(std::string_view text, const std::string& fileName) {
    if (IsOrbitEphemerisMessage(text))
        return TrajectoryToSpacecraft(ParseOrbitEphemerisMessage(text, fileName), fileName);
    if (IsHorizonsVectorTable(text)) return TrajectoryToSpacecraft(ParseHorizonsVectorTable(text, fileName), fileName);
    ThrowTrajectoryError(fileName, 0,
                         "the file is neither a JPL Horizons vector table (with $$SOE and $$EOE) nor a CCSDS orbit "
                         "ephemeris message in text form (starting with CCSDS_OEM_VERS)");
}

TSpacecraftFileData ImportTrajectoryFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const EFileError& e) {
        // Turned into the error type of the import, so that a caller needs to handle just one for
        // unreadable and for malformed files.
        throw ETrajectoryError(e.what());
    }
    // The view borrows from bytes, which therefore has to outlive the call.
    return ImportTrajectory(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path.string());
}

}  // namespace kestrane
