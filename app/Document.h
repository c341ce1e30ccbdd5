#pragma once
// Scene documents (".sky"): the engine block, the window block and the
// description block of versions 1.0/1.1, 1.5, 1.6 and 1.7. The engine block
// goes straight into the engine; the other two are plain data that the main
// window applies (time step, monitor and description windows, catalogue).
//
// Saving always writes version 1.7 and replaces the target only after the
// whole document has been written and flushed, so a failed save leaves the
// old file as it was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SolarSystem.h"

namespace kestrane {

enum class TDocumentVersion { Unknown, V10, V15, V16, V17 };

// "1.0", "1.5", "1.6", "1.7"; empty for Unknown.
std::string VersionText(TDocumentVersion version);

// Left, top, width and height of a window, pixels.
struct TWindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    friend bool operator==(const TWindowRect&, const TWindowRect&) = default;
};

// The window block: the main window's own part of a scene.
struct TWindowBlock {
    bool ShowAllObjects = false;        // W1: "Show all objects" is down
    bool RealTime = false;              // W2 (not in 1.0)
    Extended TimeStep = 1;              // W3: time units per step
    std::int32_t TimeUnit = 3;          // W4: 0 minute, 1 hour, 3 day, 9 and 10 years; the window keeps the low byte
    bool MonitorVisible = false;        // W5
    std::string MonitorBody;            // W6: the body chosen in the monitor window
    TColor DescriptionColor = clWhite;  // W7: background of the description text
    bool DescriptionVisible = false;    // W8
    // W9, W10: the catalogue table of the scene. The main window switches to
    // it for documents of versions 1.0 to 1.6 only; version 1.7 keeps the
    // table of the settings file.
    std::string Database;  // W9: catalogue folder or alias
    std::string Table;     // W10: catalogue table file name

    // Window geometry, stored by version 1.0 only.
    bool HasGeometry = false;
    TWindowRect Main{508, 260, 744, 631};
    int MonitorLeft = 891;
    int MonitorTop = 478;
    TWindowRect Description{635, 130, 335, 292};
};

// True when reading the document switches the catalogue table to W9 and
// W10: a document of versions 1.0 to 1.6 that names a table. A current
// document, and one that names none, leave the user's table alone.
bool SwitchesCatalogue(const TWindowBlock& window, TDocumentVersion version);

// Everything of a scene besides the engine.
struct TDocument {
    TWindowBlock Window;
    // The description as RTF, one entry per line, without the line breaks.
    std::vector<std::string> Description;
};

enum class TLoadStatus {
    Loaded,         // the whole document was read
    CannotOpen,     // the file could not be opened or read; the scene is unchanged
    NotRecognised,  // the file starts with a string that is no known header; the scene is unchanged
    ReadError,      // damaged or truncated; the scene is unchanged
};

struct TLoadResult {
    TLoadStatus Status = TLoadStatus::CannotOpen;
    TDocumentVersion Version = TDocumentVersion::Unknown;
    // The values read; `current` unchanged when the document was not read whole.
    TDocument Document;
    // Empty when loaded; "Error reading file <name>." for a damaged or
    // unrecognised file, or for a path that names no regular file (a FIFO,
    // a device); the file system's reason when it cannot be opened.
    std::string Error;
    // Messages for the user about a document that was read, such as
    // spacecraft files left out for the bound on their size.
    std::vector<std::string> Notices;
};

// The largest document that is read, and so the largest that is written:
// a scene saved is a scene that opens again.
inline constexpr std::size_t MaxDocumentBytes = std::size_t{64} << 20;

// Writes H1, the engine block, the window block and the description block
// as version 1.7. Returns an empty text, or "Could not create file <name>."
// when the file cannot be written (an existing file then stays as it was),
// or "The scene is too large to save: <n> bodies." when the document would
// be larger than maxBytes (nothing is written then). permissionMask takes
// permission bits away from the file (WriteFileAtomically).
std::string SaveDocument(const std::string& name, const TSolarSystem& engine, const TDocument& document,
                         std::size_t maxBytes = MaxDocumentBytes, unsigned permissionMask = 07777);

// The bytes that SaveDocument writes.
std::vector<std::uint8_t> DocumentBytes(const TSolarSystem& engine, const TDocument& document);

// Decides the version from the first value (a header string, or none for
// 1.0) and reads the whole document aside: the engine block into a scene
// that starts as the engine's without spacecraft, the rest into a copy of
// `current` with the description emptied and hidden. Only a document read
// whole replaces the engine's scene and comes back in the result; any
// failure leaves the engine and `current` as they were. For version 1.0 the
// description comes from the companion file (the name with the extension
// ".rtf") when it exists. Spacecraft are looked up in the spacecraft folders
// in order (the same list the spacecraft dialog offers files from).
// A file larger than maxBytes cannot be opened.
TLoadResult LoadDocument(const std::string& name, TSolarSystem& engine, const TSpacecraftFolders& spacecraftFolders,
                         const TDocument& current = {}, std::size_t maxBytes = MaxDocumentBytes);
// The same with the spacecraft of one folder.
inline TLoadResult LoadDocument(const std::string& name, TSolarSystem& engine, const std::string& spacecraftFolder,
                                const TDocument& current = {}) {
    return LoadDocument(name, engine, TSpacecraftFolders{spacecraftFolder}, current);
}

// LoadDocument of a document already in memory; `name` names it in the
// error text and gives the companion ".rtf" of version 1.0.
TLoadResult LoadDocumentBytes(const std::vector<std::uint8_t>& bytes, const std::string& name, TSolarSystem& engine,
                              const TSpacecraftFolders& spacecraftFolders, const TDocument& current = {});
inline TLoadResult LoadDocumentBytes(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                     TSolarSystem& engine, const std::string& spacecraftFolder,
                                     const TDocument& current = {}) {
    return LoadDocumentBytes(bytes, name, engine, TSpacecraftFolders{spacecraftFolder}, current);
}

// "Error reading file <name>." and "Could not create file <name>.": a
// document that cannot be read or written.
std::string ReadErrorText(const std::string& name);
std::string CreateErrorText(const std::string& name);

// The version a document's bytes are written in: 1.5 to 1.7 from the header
// string, 1.0 when the first value is no string (or there is none), Unknown
// for any other string.
TDocumentVersion DetectVersion(const std::vector<std::uint8_t>& bytes);

// Text split into lines at CR LF, a lone CR or a lone LF; the breaks are
// dropped and a break at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);

// The companion description file of a version 1.0 document: the name with
// its extension replaced by ".rtf".
std::string CompanionRtfName(const std::string& documentName);

}  // namespace kestrane
