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

// Name and identifier of a spacecraft before its file has given its own.
constexpr int SpacecraftDefaultId = 4000;

struct TSpacecraftFileData {
    std::string Header;
    std::string Name = "Spacecraft";
    std::int32_t Id = SpacecraftDefaultId;
    Extended Equinox = 2451545.0L;  // J2000.0
    std::string LaunchDate;
    TTrackData Track;                        // heliocentric
    std::array<TTrackData, 9> PlanetTracks;  // planetocentric, by planet 0..8
};

// The values of a ".spc" file held in memory. EReadError when the data end
// early, hold a value of another kind than the layout demands, give a
// negative count, or give an equinox, span or date outside the calendar's
// Julian Dates or a coordinate outside its range (model/ValueRanges.h).
TSpacecraftFileData ParseSpacecraftFile(std::span<const std::uint8_t> bytes);

// Reads the whole file (bounded) and parses it. EFileError when the file
// cannot be read, EReadError as ParseSpacecraftFile.
TSpacecraftFileData ReadSpacecraftFile(const std::filesystem::path& path);

// The values of the data in file layout; reals as tag 5, integers as small as
// they fit.
TByteBuffer EncodeSpacecraftFile(const TSpacecraftFileData& data);

// Writes the data to the file atomically (foundation/FileBytes.h); EFileError
// on failure, the old file stays as it was.
void WriteSpacecraftFile(const std::filesystem::path& path, const TSpacecraftFileData& data);

}  // namespace kestrane
