#include "app/Document.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "app/TimeSteps.h"
#include "foundation/CodePage1252.h"
#include "foundation/FileBytes.h"
#include "foundation/TaggedValues.h"

namespace kestrane {

namespace {

constexpr std::string_view Header15 = "kx v1.5";
constexpr std::string_view Header16 = "kx v1.6";
constexpr std::string_view Header17 = "kx v1.7";

// A description file of a version 1.0 document is a few kilobytes of RTF;
// the bound only keeps a stray huge file from exhausting memory.
constexpr std::size_t MaxCompanionBytes = 16u * 1024u * 1024u;

// Blanks and control characters removed at both ends.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

void WriteWindowBlock(TTaggedWriter& writer, const TWindowBlock& w) {
    writer.WriteBoolean(w.ShowAllObjects);
    writer.WriteBoolean(w.RealTime);
    writer.WriteReal(w.TimeStep);
    writer.WriteInteger(w.TimeUnit);
    writer.WriteBoolean(w.MonitorVisible);
    writer.WriteString(w.MonitorBody);
    writer.WriteInteger(w.DescriptionColor);
    writer.WriteBoolean(w.DescriptionVisible);
    writer.WriteString(w.Database);
    writer.WriteString(w.Table);
}

void WriteDescriptionBlock(TTaggedWriter& writer, const std::vector<std::string>& lines) {
    writer.WriteInteger(static_cast<std::int32_t>(lines.size()));
    for (const std::string& line : lines) writer.WriteString(line);
}

// Versions 1.5 to 1.7.
// The time unit: a code that names no unit (its low byte, which the window
// keeps) would step by nothing.
std::int32_t ReadTimeUnit(TTaggedReader& reader) {
    const std::int32_t unit = reader.ReadInteger();
    if (UnitLength(unit & 0xFF) == 0) throw EReadError("the time unit names no unit");
    return unit;
}

// The step: an infinity, a NaN or a step beyond every scene date is no step.
Extended ReadTimeStep(TTaggedReader& reader) {
    const Extended step = reader.ReadReal();
    if (!IsMeaningfulTimeStep(step)) throw EReadError("the time step is outside its range");
    return step;
}

void ReadWindowBlock(TTaggedReader& reader, TWindowBlock& w) {
    w.ShowAllObjects = reader.ReadBoolean();
    w.RealTime = reader.ReadBoolean();
    w.TimeStep = ReadTimeStep(reader);
    w.TimeUnit = ReadTimeUnit(reader);
    w.MonitorVisible = reader.ReadBoolean();
    w.MonitorBody = reader.ReadString();
    w.DescriptionColor = reader.ReadInteger();
    w.DescriptionVisible = reader.ReadBoolean();
    w.Database = reader.ReadString();
    w.Table = reader.ReadString();
}

void ReadRect(TTaggedReader& reader, TWindowRect& rect) {
    rect.Left = reader.ReadInteger();
    rect.Top = reader.ReadInteger();
    rect.Width = reader.ReadInteger();
    rect.Height = reader.ReadInteger();
}

// Version 1.0: the window geometry among the values, and no real-time flag.
void ReadWindowBlockV10(TTaggedReader& reader, TWindowBlock& w) {
    ReadRect(reader, w.Main);
    w.HasGeometry = true;
    w.ShowAllObjects = reader.ReadBoolean();
    w.TimeStep = ReadTimeStep(reader);
    w.TimeUnit = ReadTimeUnit(reader);
    w.MonitorVisible = reader.ReadBoolean();
    w.MonitorLeft = reader.ReadInteger();
    w.MonitorTop = reader.ReadInteger();
    w.MonitorBody = reader.ReadString();
    ReadRect(reader, w.Description);
    w.DescriptionColor = reader.ReadInteger();
    w.DescriptionVisible = reader.ReadBoolean();
    w.Database = reader.ReadString();
    w.Table = reader.ReadString();
}

// Lines are appended one by one: a count that the file does not hold ends
// at the end of the input, not in a huge allocation.
void ReadDescriptionBlock(TTaggedReader& reader, std::vector<std::string>& lines) {
    const std::int32_t count = reader.ReadInteger();
    for (std::int32_t n = 0; n < count; ++n) lines.push_back(reader.ReadString());
}

// Version 1.0 keeps its description in a file of its own. When that file
// exists its text is the description and the window is shown; any failure
// leaves the description empty.
void ReadCompanionDescription(const std::string& name, TDocument& document) {
    const std::filesystem::path rtf = CompanionRtfName(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(rtf, error)) return;
    try {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(rtf, MaxCompanionBytes);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        document.Description = SplitLines(Cp1252ToUtf8(text));
        document.Window.DescriptionVisible = true;
    } catch (const Exception&) {
        document.Description.clear();
    }
}

// The tracks of the bodies follow the description in version 1.7 files, and
// only when there are any: the marker string "tracks", the number of tracks,
// then for each the body's name, the half span and the step of the marks
// (days). A file without tracks is byte for byte what it was before tracks
// existed, and programs that stop reading after the description read the
// rest of a file with tracks as before.
constexpr std::string_view TracksMarker = "tracks";
constexpr std::int32_t MaxStoredTracks = 1000;

void WriteTracksBlock(TTaggedWriter& writer, const std::vector<TTrack>& tracks) {
    if (tracks.empty()) return;
    writer.WriteString(std::string(TracksMarker));
    writer.WriteInteger(static_cast<std::int32_t>(tracks.size()));
    for (const TTrack& track : tracks) {
        writer.WriteString(track.Body);
        writer.WriteReal(track.HalfSpan);
        writer.WriteReal(track.Step);
    }
}

// Anything else after the description is left alone, as before.
void ReadTracksBlock(TTaggedReader& reader, std::vector<TTrack>& tracks) {
    if (reader.AtEnd() || reader.TryReadString() != std::string(TracksMarker)) return;
    const std::int32_t count = reader.ReadInteger();
    if (count < 0 || count > MaxStoredTracks) throw std::runtime_error("bad track count");
    for (std::int32_t i = 0; i < count; ++i) {
        TTrack track;
        track.Body = reader.ReadString();
        track.HalfSpan = reader.ReadReal();
        track.Step = reader.ReadReal();
        if (!(track.HalfSpan > 0) || track.HalfSpan > TTrack::MaxHalfSpan || !(track.Step > 0)) {
            throw std::runtime_error("bad track");
        }
        tracks.push_back(track);
    }
}

void ReadVersion(TTaggedReader& reader, TDocumentVersion version, const std::string& name, TSolarSystem& engine,
                 const TSpacecraftFolders& spacecraftFolders, TDocument& document, std::vector<std::string>& notices) {
    switch (version) {
        case TDocumentVersion::V17:
            reader.ReadString();  // the header, already recognised
            engine.ReadDocumentV17(reader, spacecraftFolders, &notices);
            ReadWindowBlock(reader, document.Window);
            ReadDescriptionBlock(reader, document.Description);
            ReadTracksBlock(reader, engine.Tracks);
            break;
        case TDocumentVersion::V16:
            reader.ReadString();
            engine.ReadDocumentV16(reader);
            ReadWindowBlock(reader, document.Window);
            ReadDescriptionBlock(reader, document.Description);
            break;
        case TDocumentVersion::V15:
            reader.ReadString();
            engine.ReadDocumentV15(reader);
            engine.Recalculate();  // its reader leaves the bodies where they were
            ReadWindowBlock(reader, document.Window);
            ReadDescriptionBlock(reader, document.Description);
            break;
        case TDocumentVersion::V10:
            engine.ReadDocumentV10(reader);
            ReadWindowBlockV10(reader, document.Window);
            ReadCompanionDescription(name, document);
            // Its reader leaves the bodies where they were; the main window's
            // ShowDate would compute them next, so a saved scene holds the
            // positions of its date.
            engine.Recalculate();
            break;
        case TDocumentVersion::Unknown: break;
    }
}

}  // namespace

std::string ReadErrorText(const std::string& name) {
    return "Error reading file " + name + ".";
}

std::string CreateErrorText(const std::string& name) {
    return "Could not create file " + name + ".";
}

bool SwitchesCatalogue(const TWindowBlock& window, TDocumentVersion version) {
    const bool older =
        version == TDocumentVersion::V10 || version == TDocumentVersion::V15 || version == TDocumentVersion::V16;
    return older && !window.Table.empty();
}

std::string VersionText(TDocumentVersion version) {
    switch (version) {
        case TDocumentVersion::V10: return "1.0";
        case TDocumentVersion::V15: return "1.5";
        case TDocumentVersion::V16: return "1.6";
        case TDocumentVersion::V17: return "1.7";
        case TDocumentVersion::Unknown: break;
    }
    return {};
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string CompanionRtfName(const std::string& documentName) {
    return std::filesystem::path(documentName).replace_extension(".rtf").string();
}

TDocumentVersion DetectVersion(const std::vector<std::uint8_t>& bytes) {
    TTaggedReader reader(bytes);
    const std::optional<std::string> first = reader.TryReadString();
    if (!first) return TDocumentVersion::V10;
    const std::string_view header = Trimmed(*first);
    if (header == Header15) return TDocumentVersion::V15;
    if (header == Header16) return TDocumentVersion::V16;
    if (header == Header17) return TDocumentVersion::V17;
    return TDocumentVersion::Unknown;
}

std::vector<std::uint8_t> DocumentBytes(const TSolarSystem& engine, const TDocument& document) {
    TTaggedWriter writer;
    writer.WriteString(Header17);
    engine.WriteDocument(writer);
    WriteWindowBlock(writer, document.Window);
    WriteDescriptionBlock(writer, document.Description);
    WriteTracksBlock(writer, engine.Tracks);
    return writer.TakeBytes();
}

std::string SaveDocument(const std::string& name, const TSolarSystem& engine, const TDocument& document,
                         std::size_t maxBytes, unsigned permissionMask) {
    const std::vector<std::uint8_t> bytes = DocumentBytes(engine, document);
    if (bytes.size() > maxBytes)
        return "The scene is too large to save: " + std::to_string(engine.AsteroidsList.Count()) + " bodies.";
    try {
        WriteFileAtomically(name, bytes, permissionMask);
    } catch (const Exception&) {
        return CreateErrorText(name);
    }
    return {};
}

TLoadResult LoadDocument(const std::string& name, TSolarSystem& engine, const TSpacecraftFolders& spacecraftFolders,
                         const TDocument& current, std::size_t maxBytes) {
    TLoadResult result;
    result.Document = current;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(name, maxBytes);
    } catch (const ENotRegularFile&) {
        // A FIFO or device is no document; it is not waited on or read.
        result.Status = TLoadStatus::CannotOpen;
        result.Error = ReadErrorText(name);
        return result;
    } catch (const Exception& e) {
        result.Status = TLoadStatus::CannotOpen;
        result.Error = e.what();
        return result;
    }
    return LoadDocumentBytes(bytes, name, engine, spacecraftFolders, current);
}

TLoadResult LoadDocumentBytes(const std::vector<std::uint8_t>& bytes, const std::string& name, TSolarSystem& engine,
                              const TSpacecraftFolders& spacecraftFolders, const TDocument& current) {
    TLoadResult result;
    result.Document = current;
    result.Version = DetectVersion(bytes);
    if (result.Version == TDocumentVersion::Unknown) {
        result.Status = TLoadStatus::NotRecognised;
        result.Error = ReadErrorText(name);
        return result;
    }

    // The document is read into a scene of its own, which starts as the
    // scene in force (a value the reader refuses leaves the one in force)
    // without spacecraft, and replaces it only when the whole document was
    // read: a damaged file changes nothing.
    TSolarSystem scene;
    scene.MaxDocumentSpacecraftBytes = engine.MaxDocumentSpacecraftBytes;
    CopySceneSettings(engine, scene);
    const bool readsLines = result.Version == TDocumentVersion::V16 || result.Version == TDocumentVersion::V17;
    TDocument document = current;
    // Before a document is read its description is emptied and hidden.
    document.Description.clear();
    document.Window.DescriptionVisible = false;
    std::vector<std::string> notices;
    // Tracks belong to the scene; only a version 1.7 file can bring them.
    scene.Tracks.clear();
    TTaggedReader reader(bytes);
    try {
        ReadVersion(reader, result.Version, name, scene, spacecraftFolders, document, notices);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        result.Status = TLoadStatus::ReadError;
        result.Error = ReadErrorText(name);
        return result;
    }

    // The lists change hands; the settings are copied, which recomputes the
    // engine for the document's date.
    engine.AsteroidsList.Swap(scene.AsteroidsList);
    engine.SpacecraftsList.Swap(scene.SpacecraftsList);
    if (readsLines) engine.DirectionList.Swap(scene.DirectionList);
    engine.Tracks = std::move(scene.Tracks);
    CopySceneSettings(scene, engine);
    engine.Redraw();
    result.Document = std::move(document);
    result.Notices = std::move(notices);
    result.Status = TLoadStatus::Loaded;
    return result;
}

}  // namespace kestrane
