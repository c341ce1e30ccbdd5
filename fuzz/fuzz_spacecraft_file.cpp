// Fuzz target: the ".spc" reader. Besides memory errors it checks that data
// read successfully are written and read back unchanged, and that the
// spacecraft they make is placed and precessed at the dates of its tracks
// without an error (an escaping exception ends the run as a crash).
// Links: kx_model kx_foundation
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "model/Spacecraft.h"
#include "model/SpacecraftFile.h"

namespace {

using namespace kestrane;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool SameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameTrack(const TTrackData& a, const TTrackData& b) {
    if (!SameBits(a.Start, b.Start) || !SameBits(a.End, b.End) || a.Points.size() != b.Points.size()) return false;
    for (std::size_t k = 0; k < a.Points.size(); ++k) {
        const TTrackPoint& p = a.Points[k];
        const TTrackPoint& q = b.Points[k];
        if (!SameBits(p.JD, q.JD) || !SameBits(p.Position.X, q.Position.X) || !SameBits(p.Position.Y, q.Position.Y) ||
            !SameBits(p.Position.Z, q.Position.Z))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSpacecraftFileData first;
    try {
        first = ParseSpacecraftFile(std::span(data, size));
    } catch (const EReadError&) {
        // The engine's compact reading refuses the same bytes.
        bool refused = false;
        try {
            ParseCompactSpacecraftFile(std::span(data, size));
        } catch (const EReadError&) {
            refused = true;
        }
        Check(refused);
        return 0;
    }
    const TSpacecraftFileData second = ParseSpacecraftFile(EncodeSpacecraftFile(first));
    Check(first.Header == second.Header && first.Name == second.Name && first.Id == second.Id &&
          SameBits(first.Equinox, second.Equinox) && first.LaunchDate == second.LaunchDate);
    Check(SameTrack(first.Track, second.Track));
    for (std::size_t planet = 0; planet < first.PlanetTracks.size(); ++planet)
        Check(SameTrack(first.PlanetTracks[planet], second.PlanetTracks[planet]));

    // The engine's compact reading accepts them too, with the same points.
    TCompactSpacecraftFile compact = ParseCompactSpacecraftFile(std::span(data, size));
    Check(compact.Track.Points.size() == first.Track.Points.size());
    for (std::size_t planet = 0; planet < first.PlanetTracks.size(); ++planet)
        Check(compact.PlanetTracks[planet].Points.size() == first.PlanetTracks[planet].Points.size());
    TSpacecraft spacecraft(std::move(compact), "fuzz.spc", 0);
    const TTrackData& track = first.Track;
    for (Extended jd : {track.Start, track.End, (track.Start + track.End) / 2, 2451545.0L}) {
        spacecraft.Calculate(jd);
        spacecraft.PositionOfDate(spacecraft.Position, jd);
        spacecraft.GetPolar();
    }
    // The drawing precesses every tabulated point to the engine's date.
    for (const TTrackData& t : first.PlanetTracks) {
        for (std::size_t k = 0; k < t.Points.size() && k < 8; ++k)
            spacecraft.PositionOfDate(t.Points[k].Position, t.Points[k].JD);
    }
    return 0;
}
