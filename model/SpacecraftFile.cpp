#include "model/SpacecraftFile.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/FileBytes.h"
#include "model/ValueRanges.h"

namespace kestrane {

namespace {

// Every point needs at least four tag bytes and four one-byte payloads; a
// count is never trusted beyond what the remaining bytes could hold, so a
// damaged count cannot make the reader reserve memory without bound.
constexpr std::size_t kSmallestPointBytes = 8;

// A date or coordinate of the file outside its range (model/ValueRanges.h):
// an infinity, a NaN or an absurd magnitude would reach interpolation, the
// precession, the spherical form and the drawing at every date, so the file
// is refused as damaged instead.
Extended ReadRangedReal(TTaggedReader& reader, const char* what, bool (*meaningful)(Extended)) {
    const std::size_t offset = reader.Offset();
    const Extended value = reader.ReadReal();
    if (!meaningful(value))
        throw EReadError("Read error at byte " + std::to_string(offset) + ": " + what + " is outside its range");
    return value;
}

Extended ReadDate(TTaggedReader& reader, const char* what) {
    return ReadRangedReal(reader, what, IsMeaningfulJD);
}

Extended ReadCoordinate(TTaggedReader& reader) {
    return ReadRangedReal(reader, "a coordinate", IsMeaningfulCoordinate);
}

void ReadTrack(TTaggedReader& reader, TTrackData& track) {
    track.Start = ReadDate(reader, "the start of a track");
    track.End = ReadDate(reader, "the end of a track");
    const std::size_t countOffset = reader.Offset();
    const std::int32_t count = reader.ReadInteger();
    if (count < 0) {
        throw EReadError("Read error at byte " + std::to_string(countOffset) + ": the number of positions is " +
                         std::to_string(count));
    }
    track.Points.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(count), reader.Remaining() / kSmallestPointBytes));
    for (std::int32_t k = 0; k < count; ++k) {
        TTrackPoint point;
        point.JD = ReadDate(reader, "the date of a position");
        point.Position.X = ReadCoordinate(reader);
        point.Position.Y = ReadCoordinate(reader);
        point.Position.Z = ReadCoordinate(reader);
        track.Points.push_back(point);
    }
}

void WriteTrack(TTaggedWriter& writer, const TTrackData& track) {
    if (track.Points.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Exception("A track of " + std::to_string(track.Points.size()) + " positions is too long to write");
    }
    writer.WriteReal(track.Start);
    writer.WriteReal(track.End);
    writer.WriteInteger(static_cast<std::int32_t>(track.Points.size()));
    for (const TTrackPoint& point : track.Points) {
        writer.WriteReal(point.JD);
        writer.WriteReal(point.Position.X);
        writer.WriteReal(point.Position.Y);
        writer.WriteReal(point.Position.Z);
    }
}

}  // namespace

TSpacecraftFileData ParseSpacecraftFile(std::span<const std::uint8_t> bytes) {
    TTaggedReader reader(bytes);
    TSpacecraftFileData data;
    data.Header = reader.ReadString();
    data.Name = reader.ReadString();
    data.Id = reader.ReadInteger();
    data.Equinox = ReadDate(reader, "the equinox");
    data.LaunchDate = reader.ReadString();
    ReadTrack(reader, data.Track);
    for (TTrackData& track : data.PlanetTracks) ReadTrack(reader, track);
    return data;
}

TSpacecraftFileData ReadSpacecraftFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    try {
        return ParseSpacecraftFile(bytes);
    } catch (const EReadError& e) {
        // The user sees this message; it has to say which file is damaged.
        throw EReadError(path.string() + ": " + e.what());
    }
}

TByteBuffer EncodeSpacecraftFile(const TSpacecraftFileData& data) {
    TTaggedWriter writer;
    writer.WriteString(data.Header);
    writer.WriteString(data.Name);
    writer.WriteInteger(data.Id);
    writer.WriteReal(data.Equinox);
    writer.WriteString(data.LaunchDate);
    WriteTrack(writer, data.Track);
    for (const TTrackData& track : data.PlanetTracks) WriteTrack(writer, track);
    return writer.TakeBytes();
}

void WriteSpacecraftFile(const std::filesystem::path& path, const TSpacecraftFileData& data) {
    WriteFileAtomically(path, EncodeSpacecraftFile(data));
}

}  // namespace kestrane
