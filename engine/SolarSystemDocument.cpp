// The engine block of ".sky" documents: the date, colours, switches, view,
// planets with their satellites, user-defined lines, minor bodies, trajectory
// settings and spacecraft file names, in the layouts of versions 1.0/1.1,
// 1.5, 1.6 and 1.7. One reader serves all four layouts; the places where a
// layout differs are spelled out where they occur.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/SolarSystem.h"
#include "foundation/FileBytes.h"
#include "foundation/TaggedValues.h"
#include "model/ValueRanges.h"

namespace kestrane {

namespace {

enum class TLayout { V10, V15, V16, V17 };

constexpr int LastPlane = static_cast<int>(TPlane::D3);
constexpr int LastTrajectoryMode = static_cast<int>(TSpacecraftTrajectoryMode::stmUser);

// The stored Julian Date (UT) becomes the engine's date. No writer produces
// one outside the calendar's range (or a NaN), so such a value marks a
// damaged file.
void ReadDate(TSolarSystem& engine, TTaggedReader& reader) {
    const Extended jd = reader.ReadReal();
    if (!(jd >= MinJD && jd <= MaxJD)) throw EReadError("Julian Date outside the calendar's range");
    engine.SetDate(JDToDateRec(0, jd));
}

// Trajectory spans have no setter that checks them; an infinity or a NaN
// would poison the trajectory, so such a value leaves the current one.
template <typename Apply>
void ApplyFiniteReal(TTaggedReader& reader, Apply apply) {
    const Extended value = reader.ReadReal();
    if (std::isfinite(value)) apply(value);
}

// The zoom and the view's angles: no writer stores a value outside their
// ranges, and one such as 1e300 would break every later drawing of the
// view (and come back with every last scene), so it marks a damaged file.
Extended ReadDim(TTaggedReader& reader) {
    const Extended dim = reader.ReadReal();
    if (!(dim >= MinDim && dim <= MaxDim)) throw EReadError("the zoom is outside its range");
    return dim;
}

Extended ReadViewAngle(TTaggedReader& reader) {
    const Extended degrees = reader.ReadReal();
    if (!(std::fabs(degrees) <= MaxViewAngle)) throw EReadError("a view angle is outside its range");
    return degrees;
}

// Versions 1.6 and 1.7: nine planet records, each with its satellite records.
// Satellites are matched by position; records beyond the planet's own
// satellites are read and dropped, so that the rest of the document is read.
void ReadPlanetRecords(TSolarSystem& engine, TTaggedReader& reader) {
    for (int i = 0; i < PlanetCount; ++i) {
        TPlanet* planet = engine.Planet(i);
        const bool visible = reader.ReadBoolean();
        if (planet != nullptr) planet->Visible = visible;
        engine.SetObjectColor(i, reader.ReadInteger());
        for (int axis = 0; axis < 3; ++axis) reader.ReadReal();  // position: recomputed
        const std::int32_t count = reader.ReadInteger();
        for (std::int32_t k = 0; k < count; ++k) {
            TSatellite* satellite = nullptr;
            if (planet != nullptr && static_cast<std::size_t>(k) < planet->Satellites.Count())
                satellite = &planet->Satellites[static_cast<std::size_t>(k)];
            const bool satelliteVisible = reader.ReadBoolean();
            if (satellite != nullptr) satellite->Visible = satelliteVisible;
            const TColor color = reader.ReadInteger();
            if (satellite != nullptr) satellite->Color = color;
            for (int axis = 0; axis < 3; ++axis) reader.ReadReal();  // position: recomputed
        }
    }
}

// Versions 1.0 and 1.5: the nine Visible flags, then the nine colours.
void ReadPlanetFlagsAndColors(TSolarSystem& engine, TTaggedReader& reader) {
    for (int i = 0; i < PlanetCount; ++i) {
        const bool visible = reader.ReadBoolean();
        if (TPlanet* planet = engine.Planet(i)) planet->Visible = visible;
    }
    for (int i = 0; i < PlanetCount; ++i) engine.SetObjectColor(i, reader.ReadInteger());
}

// A stored spacecraft name is a bare file name in a spacecraft folder. A name
// that climbs out of it or names another folder is not followed.
bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string_view::npos) return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// The names of the files left out for the bound, as one message.
std::string SpacecraftBoundNotice(const std::vector<std::string>& leftOut, std::size_t bound) {
    constexpr std::size_t ShownNames = 5;
    std::string text = "The spacecraft files of a document may hold at most " + std::to_string(bound >> 20) +
                       " MB of trajectories; left out: ";
    for (std::size_t k = 0; k < leftOut.size() && k < ShownNames; ++k) text += (k ? ", " : "") + leftOut[k];
    if (leftOut.size() > ShownNames) text += " and " + std::to_string(leftOut.size() - ShownNames) + " more";
    return text + ".";
}

// A spacecraft file of the document: the file of that name in the first
// folder that has one, with its size.
struct TFoundFile {
    std::filesystem::path Path;
    std::uintmax_t Size = 0;
};
std::optional<TFoundFile> FindInFolders(const TSpacecraftFolders& folders, const std::string& name) {
    for (const std::filesystem::path& folder : folders) {
        std::filesystem::path file = folder / name;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (!error) return TFoundFile{std::move(file), size};  // a folder or a device has no size
    }
    return std::nullopt;
}

void ReadSpacecraft(TSolarSystem& engine, TTaggedReader& reader, const TSpacecraftFolders& folders,
                    std::vector<std::string>* notices) {
    const std::int32_t count = reader.ReadInteger();
    std::set<std::string> named;  // a file named twice is one spacecraft
    std::vector<std::string> leftOut;
    std::size_t used = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        const std::string name = reader.ReadString();
        if (!IsBareFileName(name) || !named.insert(name).second) continue;
        const std::optional<TFoundFile> found = FindInFolders(folders, name);
        if (!found) continue;  // gone, or no regular file: left out silently
        const std::filesystem::path& file = found->Path;
        const std::uintmax_t size = found->Size;
        const std::size_t budget = engine.MaxDocumentSpacecraftBytes - used;
        if (size > budget) {
            leftOut.push_back(name);
            continue;
        }
        try {
            // The budget also bounds the read, should the file have grown since.
            const std::vector<std::uint8_t> bytes = ReadFileBytes(file, budget);
            used += bytes.size();  // a damaged file counts too: it was read
            // Parsed straight into the compact tracks the spacecraft takes over.
            engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(ParseCompactSpacecraftFile(bytes), file.string(),
                                                                     engine.GetObjectColor(SpacecraftColorSlot)));
        } catch (const Exception&) {
            // A damaged trajectory file is left out like a missing one; the
            // document itself is sound and the rest of it is still read.
        }
    }
    if (!leftOut.empty() && notices != nullptr)
        notices->push_back(SpacecraftBoundNotice(leftOut, engine.MaxDocumentSpacecraftBytes));
}

void ReadEngineBlock(TSolarSystem& engine, TTaggedReader& reader, TLayout layout,
                     const TSpacecraftFolders& spacecraftFolders, std::vector<std::string>* notices) {
    const bool v16 = layout == TLayout::V16 || layout == TLayout::V17;

    if (layout == TLayout::V10) {
        // The oldest layout starts with the grid colour and knows fewer colours
        // and switches; the missing ones take the values of a fresh scene of
        // that time, the axes and perpendiculars in the grid's colour.
        engine.GridColor = reader.ReadInteger();
        ReadDate(engine, reader);
        engine.ShowOrbits = reader.ReadBoolean();
        engine.ShowNames = reader.ReadBoolean();
        engine.BgColor = clBlack;
        engine.SunColor = 0x00FFFF;
        engine.PerpendicularColor = engine.GridColor;
        engine.AxesColor = engine.GridColor;
        engine.ShowSun = true;
        engine.ShowRotAxis = false;
        engine.ShowRotation = false;
        engine.ShowPerpendiculars = false;
        engine.ShowApsides = false;
        engine.ShowLineOfNodes = false;
        engine.ShowSatellites = true;
    } else {
        ReadDate(engine, reader);
        engine.GridColor = reader.ReadInteger();
        engine.BgColor = reader.ReadInteger();
        engine.SunColor = reader.ReadInteger();
        engine.PerpendicularColor = reader.ReadInteger();
        engine.AxesColor = reader.ReadInteger();
        engine.ShowOrbits = reader.ReadBoolean();
        engine.ShowNames = reader.ReadBoolean();
        engine.ShowSun = reader.ReadBoolean();
        engine.ShowRotAxis = reader.ReadBoolean();
        engine.ShowRotation = reader.ReadBoolean();
        engine.ShowPerpendiculars = reader.ReadBoolean();
        engine.ShowApsides = reader.ReadBoolean();
        engine.ShowLineOfNodes = reader.ReadBoolean();
        engine.ShowSatellites = layout == TLayout::V15 ? true : reader.ReadBoolean();
        if (layout == TLayout::V17) engine.ShowSpacecrafts = reader.ReadBoolean();
        if (v16) engine.ShowDirections = reader.ReadBoolean();
    }

    engine.GridMode = reader.ReadInteger();
    engine.SetDim(ReadDim(reader));
    engine.SetCenterObject(reader.ReadInteger());  // the setter refuses a centre outside 0..9
    engine.SetRotX(ReadViewAngle(reader));
    engine.SetRotY(ReadViewAngle(reader));
    engine.SetRotZ(ReadViewAngle(reader));
    // A plane number that names no plane leaves the current one, as the
    // setters do for Dim and the centre.
    const std::int32_t plane = reader.ReadInteger();
    if (plane >= 0 && plane <= LastPlane) engine.SetPlane(static_cast<TPlane>(plane));

    if (v16) {
        ReadPlanetRecords(engine, reader);
        engine.DirectionList.ReadList(reader);
        engine.AsteroidsList.ReadListV16(reader);
    } else {
        ReadPlanetFlagsAndColors(engine, reader);
        if (layout == TLayout::V15)
            engine.AsteroidsList.ReadListV15(reader);
        else
            engine.AsteroidsList.ReadListV10(reader);
    }

    engine.SetObjectColor(MinorBodyColorSlot, reader.ReadInteger());
    // Before 1.6 every satellite had the default colour.
    engine.SetObjectColor(SatelliteColorSlot, v16 ? reader.ReadInteger() : DefaultObjectColor(SatelliteColorSlot));

    if (layout == TLayout::V17) {
        engine.SetObjectColor(SpacecraftColorSlot, reader.ReadInteger());
        ApplyFiniteReal(reader, [&](Extended v) { engine.SpacecraftTrajectoryPast = v; });
        ApplyFiniteReal(reader, [&](Extended v) { engine.SpacecraftTrajectoryFuture = v; });
        const std::int32_t mode = reader.ReadInteger();
        if (mode >= 0 && mode <= LastTrajectoryMode)
            engine.SpacecraftTrajectoryMode = static_cast<TSpacecraftTrajectoryMode>(mode);
        engine.ShowPlanetocentricTrajectories = reader.ReadBoolean();
        ReadSpacecraft(engine, reader, spacecraftFolders, notices);
    }

    if (v16) engine.Recalculate();
    engine.Redraw();
}

// The file name part of a spacecraft's file, whichever separator its folder uses.
std::string FileNamePart(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

void TSolarSystem::WriteDocument(TTaggedWriter& writer) const {
    writer.WriteReal(DateRecToJD(date_));
    writer.WriteInteger(GridColor);
    writer.WriteInteger(BgColor);
    writer.WriteInteger(SunColor);
    writer.WriteInteger(PerpendicularColor);
    writer.WriteInteger(AxesColor);
    for (bool flag : {ShowOrbits, ShowNames, ShowSun, ShowRotAxis, ShowRotation, ShowPerpendiculars, ShowApsides,
                      ShowLineOfNodes, ShowSatellites, ShowSpacecrafts, ShowDirections})
        writer.WriteBoolean(flag);
    writer.WriteInteger(GridMode);
    writer.WriteReal(Dim());
    writer.WriteInteger(centerObject_);
    writer.WriteReal(RotX());
    writer.WriteReal(RotY());
    writer.WriteReal(RotZ());
    writer.WriteInteger(static_cast<std::int32_t>(Plane()));

    for (int i = 0; i < PlanetCount; ++i) {
        const TPlanet* planet = Planet(i);
        writer.WriteBoolean(planet != nullptr ? planet->Visible : true);
        writer.WriteInteger(GetObjectColor(i));
        const TVector3 position = planet != nullptr ? planet->Position : TVector3{};
        writer.WriteReal(position.X);
        writer.WriteReal(position.Y);
        writer.WriteReal(position.Z);
        writer.WriteInteger(planet != nullptr ? static_cast<std::int32_t>(planet->Satellites.Count()) : 0);
        if (planet == nullptr) continue;
        for (const auto& satellite : planet->Satellites) {
            writer.WriteBoolean(satellite->Visible);
            writer.WriteInteger(satellite->Color);
            writer.WriteReal(satellite->Position.X);
            writer.WriteReal(satellite->Position.Y);
            writer.WriteReal(satellite->Position.Z);
        }
    }

    DirectionList.WriteList(writer);
    AsteroidsList.WriteList(writer);
    writer.WriteInteger(GetObjectColor(MinorBodyColorSlot));
    writer.WriteInteger(GetObjectColor(SatelliteColorSlot));
    writer.WriteInteger(GetObjectColor(SpacecraftColorSlot));
    writer.WriteReal(SpacecraftTrajectoryPast);
    writer.WriteReal(SpacecraftTrajectoryFuture);
    writer.WriteInteger(static_cast<std::int32_t>(SpacecraftTrajectoryMode));
    writer.WriteBoolean(ShowPlanetocentricTrajectories);
    writer.WriteInteger(static_cast<std::int32_t>(SpacecraftsList.Count()));
    for (const auto& spacecraft : SpacecraftsList) writer.WriteString(FileNamePart(spacecraft->FileName));
}

void CopySceneSettings(const TSolarSystem& from, TSolarSystem& to) {
    to.ShowOrbits = from.ShowOrbits;
    to.ShowNames = from.ShowNames;
    to.ShowSun = from.ShowSun;
    to.ShowSpacecrafts = from.ShowSpacecrafts;
    to.ShowRotAxis = from.ShowRotAxis;
    to.ShowRotation = from.ShowRotation;
    to.ShowPerpendiculars = from.ShowPerpendiculars;
    to.ShowApsides = from.ShowApsides;
    to.ShowLineOfNodes = from.ShowLineOfNodes;
    to.ShowDirections = from.ShowDirections;
    to.ShowSatellites = from.ShowSatellites;
    to.GridMode = from.GridMode;
    to.GridColor = from.GridColor;
    to.BgColor = from.BgColor;
    to.SunColor = from.SunColor;
    to.AxesColor = from.AxesColor;
    to.PerpendicularColor = from.PerpendicularColor;
    to.SpacecraftTrajectoryPast = from.SpacecraftTrajectoryPast;
    to.SpacecraftTrajectoryFuture = from.SpacecraftTrajectoryFuture;
    to.SpacecraftTrajectoryMode = from.SpacecraftTrajectoryMode;
    to.ShowPlanetocentricTrajectories = from.ShowPlanetocentricTrajectories;
    to.SetDim(from.Dim());
    to.SetPlane(from.Plane());
    to.SetRotX(from.RotX());
    to.SetRotY(from.RotY());
    to.SetRotZ(from.RotZ());
    // The slot colours first: the satellites' slot recolours every satellite,
    // and their own colours follow.
    for (int slot = 0; slot < ObjectColorCount; ++slot) to.SetObjectColor(slot, from.GetObjectColor(slot));
    for (int i = 0; i < PlanetCount; ++i) {
        const TPlanet* source = from.Planet(i);
        TPlanet* target = to.Planet(i);
        if (source == nullptr || target == nullptr) continue;
        target->Visible = source->Visible;
        const std::size_t satellites = std::min(source->Satellites.Count(), target->Satellites.Count());
        for (std::size_t k = 0; k < satellites; ++k) {
            target->Satellites[k].Visible = source->Satellites[k].Visible;
            target->Satellites[k].Color = source->Satellites[k].Color;
        }
    }
    // The date recomputes every body; the centre then moves to its body.
    to.SetDate(from.Date());
    to.SetCenterObject(from.CenterObject());
}

void TSolarSystem::ReadDocumentV17(TTaggedReader& reader, const TSpacecraftFolders& spacecraftFolders,
                                   std::vector<std::string>* notices) {
    ReadEngineBlock(*this, reader, TLayout::V17, spacecraftFolders, notices);
}

void TSolarSystem::ReadDocumentV16(TTaggedReader& reader) {
    ReadEngineBlock(*this, reader, TLayout::V16, {}, nullptr);
}

void TSolarSystem::ReadDocumentV15(TTaggedReader& reader) {
    ReadEngineBlock(*this, reader, TLayout::V15, {}, nullptr);
}

void TSolarSystem::ReadDocumentV10(TTaggedReader& reader) {
    ReadEngineBlock(*this, reader, TLayout::V10, {}, nullptr);
}

}  // namespace kestrane
