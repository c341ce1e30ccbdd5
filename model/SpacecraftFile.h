#pragma once
// The spacecraft trajectory file ".spc" as plain data. The file is a sequence
// of tagged values (foundation/TaggedValues.h), in this order:
//   header (string, free text), name (string), identifier (integer),
//   equinox (real, JD of the frame of all coordinates), launch date (string),
//   heliocentric track: start, end (reals, JD), count n (integer), then
//     n times JD, X, Y, Z (reals; ecliptic rectangular, AU),
//   nine planetocentric tracks, planets 0 (Earth) to 8 (Pluto), each laid out
//     like the heliocentric track.
// Anything after the last planet track is not read. Any real may be stored as
// an integer value.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/TaggedValues.h"
#include "foundation/Types.h"

namespace kestrane {

// One tabulated position: Julian Date and rectangular ecliptic position, AU.
struct TTrackPoint {
    Extended JD = 0;
    TVector3 Position{};
};

// A track: the span (JD) in which it is valid and its points in file order.
struct TTrackData {
    Extended Start = 0;
    Extended End = 0;
    std::vector<TTrackPoint> Points;
};

// A tabulated position as the engine keeps it: Julian Date and rectangular
// ecliptic position (AU) in double precision, 32 bytes against the 64 of
// TTrackPoint. A file of millions of positions in the smallest layout (11
// bytes a position) so stays within three times its size in memory. Double
// keeps the 15 to 17 digits of the tables the files are made from: 0.03 ms
// in a date, 2e-16 of a distance.
struct TCompactTrackPoint {
    double JD = 0;
    double X = 0, Y = 0, Z = 0;
};

// A track of compact points; its span is rounded to double as its points are,
// so that a point at the start or the end of the span stays inside it.
struct TCompactTrackData {
    Extended Start = 0;
    Extended End = 0;
    std::vector<TCompactTrackPoint> Points;
};

// Name and identifier of a spacecraft before its file has given its own.
constexpr int SpacecraftDefaultId = 4000;

// The values of a spacecraft file, with its tracks of TTrackData (as the file
// holds them) or TCompactTrackData (as the engine keeps them).
template <class TTrack>
struct TSpacecraftFileValues {
    std::string Header;
    std::string Name = "Spacecraft";
    std::int32_t Id = SpacecraftDefaultId;
    Extended Equinox = EpochJ2000;
    std::string LaunchDate;
    TTrack Track;                        // heliocentric
    std::array<TTrack, 9> PlanetTracks;  // planetocentric, by planet 0..8
};
using TSpacecraftFileData = TSpacecraftFileValues<TTrackData>;
using TCompactSpacecraftFile = TSpacecraftFileValues<TCompactTrackData>;

// The values of a ".spc" file held in memory. EReadError when the data end
// early, hold a value of another kind than the layout demands, give a
// negative count, or give an equinox, span or date outside the calendar's
// Julian Dates or a coordinate outside its range (model/ValueRanges.h).
TSpacecraftFileData ParseSpacecraftFile(std::span<const std::uint8_t> bytes);

// Reads the whole file (bounded) and parses it. EFileError when the file
// cannot be read, EReadError as ParseSpacecraftFile.
TSpacecraftFileData ReadSpacecraftFile(const std::filesystem::path& path);

// The same values with compact points, read straight from the bytes (no
// track of TTrackPoint on the way), as the engine keeps them; the same errors.
TCompactSpacecraftFile ParseCompactSpacecraftFile(std::span<const std::uint8_t> bytes);
TCompactSpacecraftFile ReadCompactSpacecraftFile(const std::filesystem::path& path);

// A track's points made compact.
TCompactTrackData CompactTrack(const TTrackData& track);

// The values of the data in file layout; reals as tag 5, integers as small as
// they fit.
TByteBuffer EncodeSpacecraftFile(const TSpacecraftFileData& data);

// Writes the data to the file atomically (foundation/FileBytes.h); EFileError
// on failure, the old file stays as it was.
void WriteSpacecraftFile(const std::filesystem::path& path, const TSpacecraftFileData& data);

}  // namespace kestrane
