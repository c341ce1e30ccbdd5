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

void AppendPoint(TTrackData& track, Extended jd, const TVector3& position) {
    track.Points.push_back({jd, position});
}

void AppendPoint(TCompactTrackData& track, Extended jd, const TVector3& position) {
    track.Points.push_back({static_cast<double>(jd), static_cast<double>(position.X), static_cast<double>(position.Y),
                            static_cast<double>(position.Z)});
}

// The span of a compact track is rounded as its points are, so that a point
// at the start or the end of the span stays inside it.
void RoundSpanLikePoints(TTrackData&) {}

void RoundSpanLikePoints(TCompactTrackData& track) {
    track.Start = static_cast<double>(track.Start);
    track.End = static_cast<double>(track.End);
}

template <class TTrack>
void ReadTrack(TTaggedReader& reader, TTrack& track) {
    track.Start = ReadDate(reader, "the start of a track");
    track.End = ReadDate(reader, "the end of a track");
    RoundSpanLikePoints(track);
    const std::size_t countOffset = reader.Offset();
    const std::int32_t count = reader.ReadInteger();
    if (count < 0) {
        throw EReadError("Read error at byte " + std::to_string(countOffset) + ": the number of positions is " +
                         std::to_string(count));
    }
    track.Points.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(count), reader.Remaining() / kSmallestPointBytes));
    for (std::int32_t k = 0; k < count; ++k) {
        const Extended jd = ReadDate(reader, "the date of a position");
        TVector3 position;
        position.X = ReadCoordinate(reader);
        position.Y = ReadCoordinate(reader);
        position.Z = ReadCoordinate(reader);
        AppendPoint(track, jd, position);
    }
}

template <class TTrack>
TSpacecraftFileValues<TTrack> ParseValues(std::span<const std::uint8_t> bytes) {
    TTaggedReader reader(bytes);
    TSpacecraftFileValues<TTrack> data;
    data.Header = reader.ReadString();
    data.Name = reader.ReadString();
    data.Id = reader.ReadInteger();
    data.Equinox = ReadDate(reader, "the equinox");
    data.LaunchDate = reader.ReadString();
    ReadTrack(reader, data.Track);
    for (TTrack& track : data.PlanetTracks) ReadTrack(reader, track);
    return data;
}

template <class TTrack>
TSpacecraftFileValues<TTrack> ReadValues(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    try {
        return ParseValues<TTrack>(bytes);
    } catch (const EReadError& e) {
        // The user sees this message; it has to say which file is damaged.
        throw EReadError(path.string() + ": " + e.what());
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
    return ParseValues<TTrackData>(bytes);
}

TSpacecraftFileData ReadSpacecraftFile(const std::filesystem::path& path) {
    return ReadValues<TTrackData>(path);
}

TCompactSpacecraftFile ParseCompactSpacecraftFile(std::span<const std::uint8_t> bytes) {
    return ParseValues<TCompactTrackData>(bytes);
}

TCompactSpacecraftFile ReadCompactSpacecraftFile(const std::filesystem::path& path) {
    return ReadValues<TCompactTrackData>(path);
}

TCompactTrackData CompactTrack(const TTrackData& track) {
    TCompactTrackData compact{track.Start, track.End, {}};
    RoundSpanLikePoints(compact);
    compact.Points.reserve(track.Points.size());
    for (const TTrackPoint& point : track.Points) AppendPoint(compact, point.JD, point.Position);
    return compact;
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
