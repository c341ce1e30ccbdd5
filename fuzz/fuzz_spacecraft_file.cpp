// Fuzz target: the ".spc" reader. Besides memory errors it checks that data
// read successfully are written and read back unchanged.
// Links: kx_model kx_foundation
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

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
        return 0;
    }
    const TSpacecraftFileData second = ParseSpacecraftFile(EncodeSpacecraftFile(first));
    Check(first.Header == second.Header && first.Name == second.Name && first.Id == second.Id &&
          SameBits(first.Equinox, second.Equinox) && first.LaunchDate == second.LaunchDate);
    Check(SameTrack(first.Track, second.Track));
    for (std::size_t planet = 0; planet < first.PlanetTracks.size(); ++planet)
        Check(SameTrack(first.PlanetTracks[planet], second.PlanetTracks[planet]));
    return 0;
}
