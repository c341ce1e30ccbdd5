/*
 * Builds test documents from a plain struct of scene values. DocumentOf writes the version's
 * header, has WriteEngineBlock append the engine block to the same writer, adds the window block
 * and the description, and returns the bytes. The sequence of Write calls is the file layout
 * itself: a reader has just the position of a value to tell what it is, so a moved or missing call
 * shifts everything behind it. A test usually takes a default TSceneValues, changes the member it
 * is about and turns it into bytes.
 */
#pragma once
// Hand-built ".sky" documents of every version, value by value in the order
// of the file layouts, for the tests of the engine block and of documents.
// Every value differs from the engine's defaults, so a value that a reader
// skips or misplaces shows.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Document.h"
#include "foundation/TaggedValues.h"
#include "model/SpacecraftFile.h"
#include "tests/support/TempFolder.h"

namespace kestrane::testing {

struct TLineValues {
    std::int32_t From, To;
    TColor Color;
    bool Visible;
};

struct TBodyValues {
    std::string Name;
    TColor Color;
    bool Visible;
    std::int32_t Id;
    TOrbitalElements Elements;
};

// Initialised by position, in the member order of TOrbitalElements; swapping two values would
// still compile. The numbers fit each other: a semi-major axis of 2.767 AU gives a daily motion of
// 0.9856 / 2.767^1.5 = 0.2141 degrees.
inline TOrbitalElements CeresLikeElements() {
    return {2451545.0L, 10.6L, 80.3L, 73.6L, 2.767L, 0.2141L, 0.0785L, 153.0L};
}

struct TSceneValues {
    // Julian Dates begin at noon: 2451545.0 is 2000 January 1, 12:00, and 365.25 days later is
    // December 31, 18:00. A quarter of a day is exact in binary, so tests can compare the date
    // that was read with ==.
    Extended JD = 2451910.25L;  // 2000 December 31, 18:00 UT
    TColor GridColor = 0x112233;
    TColor BgColor = 0x010203;
    TColor SunColor = 0x00EEFF;
    TColor PerpendicularColor = 0x445566;
    TColor AxesColor = 0x778899;
    bool ShowOrbits = false, ShowNames = false, ShowSun = false;
    bool ShowRotAxis = true, ShowRotation = true, ShowPerpendiculars = true, ShowApsides = true, ShowLineOfNodes = true;
    bool ShowSatellites = false, ShowSpacecrafts = false, ShowDirections = false;
    std::int32_t GridMode = 1;
    Extended Dim = 5.5L;
    std::int32_t CenterObject = 4;
    Extended RotX = 30.25L, RotY = 10.5L, RotZ = 60.75L;
    std::int32_t Plane = 1;
    std::array<bool, 9> PlanetVisible{true, true, true, false, true, true, true, true, false};
    // Nine different colours, so a list read one planet too early or too late shows.
    std::array<TColor, 9> PlanetColors{0x0A0000, 0x0B0000, 0x0C0000, 0x0D0000, 0x0E0000,
                                       0x0F0000, 0x100000, 0x110000, 0x120000};
    // Satellite records per planet; the engine's own counts.
    std::array<std::int32_t, 9> SatelliteCounts{1, 0, 0, 0, 4, 12, 5, 0, 0};
    // Written from version 1.6 on. The two lines differ in each field, and the first runs from the
    // higher number to the lower, so exchanged ends show.
    std::vector<TLineValues> Lines{{9, 3, 0x00AA00, true}, {0, 4, 0x0000BB, false}};
    std::vector<TBodyValues> Bodies{{"Ceres", 0x123456, false, 11, CeresLikeElements()},
                                    {"Mars", 0x00FF00, true, 3, CeresLikeElements()},
                                    {"Skipped", 0x111111, true, 12, CeresLikeElements()}};
    TColor MinorBodyColor = 0x204060, SatelliteColor = 0x306090, SpacecraftColor = 0x405070;
    Extended TrajectoryPast = 20.5L, TrajectoryFuture = 30.25L;
    std::int32_t TrajectoryMode = 4;
    bool ShowPlanetocentric = false;
    // Empty by default, so a document refers to no file on disk. A test that adds names has to
    // write those files into the folder it loads with. Version 1.7 alone stores them.
    std::vector<std::string> Spacecraft;
    TWindowBlock Window = DistinctWindow();
    std::vector<std::string> Description{"{\\rtf1\\ansi", "\\pard Notes\\par", "}"};

    // No single layout stores all of this: RealTime is left out of version 1.0, while Main,
    // Description and the monitor's position are written in version 1.0 alone.
    static TWindowBlock DistinctWindow() {
        TWindowBlock w;
        w.ShowAllObjects = true;
        w.RealTime = true;
        w.TimeStep = 2.5L;
        w.TimeUnit = 9;
        w.MonitorVisible = true;
        w.MonitorBody = "Mars";
        w.DescriptionColor = 0x00FFEE;
        w.DescriptionVisible = true;
        w.Database = "/data/catalogue";
        w.Table = "Comets.db";
        w.Main = {11, 12, 813, 614};
        w.MonitorLeft = 21;
        w.MonitorTop = 22;
        w.Description = {31, 32, 433, 334};
        return w;
    }
};

// The value of satellite record k of planet i, as the fixture writes it.
inline bool FixtureSatelliteVisible(int planet, int k) {
    // A single record is hidden, the second of the four at planet index 4, so flags read one
    // record off show.
    return !(planet == 4 && k == 1);
}
// Sixteen colours are set aside per planet, which keeps them distinct while no planet has more
// than 16 records. Record 11 at index 5 gets 160 + 80 + 11 = 0xFB, and index 6 begins at 0x100.
inline TColor FixtureSatelliteColor(int planet, int k) {
    return 0x0000A0 + planet * 16 + k;
}

// The engine block of `version` (V17, V16, V15 or V10) as the file layouts list it.
inline void WriteEngineBlock(TTaggedWriter& w, const TSceneValues& s, TDocumentVersion version) {
    // True for 1.7 as well, which carries everything that 1.6 adds to 1.5.
    const bool v16 = version == TDocumentVersion::V16 || version == TDocumentVersion::V17;
    if (version == TDocumentVersion::V10) {
        // Version 1.0 puts the grid colour before the date and has no header, so its file begins
        // with an integer where later ones begin with a string.
        w.WriteInteger(s.GridColor);
        w.WriteReal(s.JD);
        w.WriteBoolean(s.ShowOrbits);
        w.WriteBoolean(s.ShowNames);
    } else {
        w.WriteReal(s.JD);
        for (TColor c : {s.GridColor, s.BgColor, s.SunColor, s.PerpendicularColor, s.AxesColor}) w.WriteInteger(c);
        for (bool b : {s.ShowOrbits, s.ShowNames, s.ShowSun, s.ShowRotAxis, s.ShowRotation, s.ShowPerpendiculars,
                       s.ShowApsides, s.ShowLineOfNodes})
            w.WriteBoolean(b);
        // Eight flags are common to 1.5 and later. Version 1.5 stops there, 1.6 goes on with
        // satellites and directions, and 1.7 puts spacecraft between those two.
        if (version != TDocumentVersion::V15) w.WriteBoolean(s.ShowSatellites);
        if (version == TDocumentVersion::V17) w.WriteBoolean(s.ShowSpacecrafts);
        if (v16) w.WriteBoolean(s.ShowDirections);
    }
    w.WriteInteger(s.GridMode);
    w.WriteReal(s.Dim);
    w.WriteInteger(s.CenterObject);
    w.WriteReal(s.RotX);
    w.WriteReal(s.RotY);
    w.WriteReal(s.RotZ);
    w.WriteInteger(s.Plane);
    if (v16) {
        // From 1.6 a planet's values stand together, with its satellite records nested behind
        // their count. The older layouts below write nine flags and then nine colours.
        for (int i = 0; i < 9; ++i) {
            w.WriteBoolean(s.PlanetVisible[i]);
            w.WriteInteger(s.PlanetColors[i]);
            for (int axis = 0; axis < 3; ++axis) w.WriteReal(1.5L + axis);
            w.WriteInteger(s.SatelliteCounts[i]);
            for (int k = 0; k < s.SatelliteCounts[i]; ++k) {
                w.WriteBoolean(FixtureSatelliteVisible(i, k));
                w.WriteInteger(FixtureSatelliteColor(i, k));
                for (int axis = 0; axis < 3; ++axis) w.WriteReal(0.25L);
            }
        }
        w.WriteInteger(static_cast<std::int32_t>(s.Lines.size()));
        for (const auto& line : s.Lines) {
            w.WriteInteger(line.From);
            w.WriteInteger(line.To);
            w.WriteInteger(line.Color);
            w.WriteBoolean(line.Visible);
        }
    } else {
        for (bool b : s.PlanetVisible) w.WriteBoolean(b);
        for (TColor c : s.PlanetColors) w.WriteInteger(c);
    }
    w.WriteInteger(static_cast<std::int32_t>(s.Bodies.size()));
    for (const auto& body : s.Bodies) {
        w.WriteString(body.Name);
        w.WriteInteger(body.Color);
        w.WriteBoolean(body.Visible);
        // A version 1.0 body has no id, so its elements follow the visible flag directly.
        if (version != TDocumentVersion::V10) w.WriteInteger(body.Id);
        const TOrbitalElements& e = body.Elements;
        for (Extended x : {e.Epoch, e.Inclination, e.Node, e.Perihelion, e.SemiMajorAxis, e.DailyMotion, e.Eccentricity,
                           e.MeanLongitude})
            w.WriteReal(x);
        if (v16)
            for (int axis = 0; axis < 3; ++axis) w.WriteReal(0.5L);
    }
    w.WriteInteger(s.MinorBodyColor);
    if (v16) w.WriteInteger(s.SatelliteColor);
    if (version == TDocumentVersion::V17) {
        w.WriteInteger(s.SpacecraftColor);
        w.WriteReal(s.TrajectoryPast);
        w.WriteReal(s.TrajectoryFuture);
        w.WriteInteger(s.TrajectoryMode);
        w.WriteBoolean(s.ShowPlanetocentric);
        // The names alone are stored; the tracks stay in the spacecraft files.
        w.WriteInteger(static_cast<std::int32_t>(s.Spacecraft.size()));
        for (const auto& name : s.Spacecraft) w.WriteString(name);
    }
}

// A whole document of `version`: header, engine block, window block and
// (from 1.5) the description block.
inline std::vector<std::uint8_t> DocumentOf(const TSceneValues& s, TDocumentVersion version) {
    TTaggedWriter w;
    // No branch for V10: that version is recognised by the absence of a header string.
    if (version == TDocumentVersion::V17) w.WriteString("kx v1.7");
    if (version == TDocumentVersion::V16) w.WriteString("kx v1.6");
    if (version == TDocumentVersion::V15) w.WriteString("kx v1.5");
    WriteEngineBlock(w, s, version);
    const TWindowBlock& win = s.Window;
    // The version 1.0 window block mixes the window positions with the other settings and ends the
    // document. Its description is a separate .rtf file, hence the early return.
    if (version == TDocumentVersion::V10) {
        for (int v : {win.Main.Left, win.Main.Top, win.Main.Width, win.Main.Height}) w.WriteInteger(v);
        w.WriteBoolean(win.ShowAllObjects);
        w.WriteReal(win.TimeStep);
        w.WriteInteger(win.TimeUnit);
        w.WriteBoolean(win.MonitorVisible);
        w.WriteInteger(win.MonitorLeft);
        w.WriteInteger(win.MonitorTop);
        w.WriteString(win.MonitorBody);
        for (int v : {win.Description.Left, win.Description.Top, win.Description.Width, win.Description.Height})
            w.WriteInteger(v);
        w.WriteInteger(win.DescriptionColor);
        w.WriteBoolean(win.DescriptionVisible);
        w.WriteString(win.Database);
        w.WriteString(win.Table);
        return w.TakeBytes();
    }
    w.WriteBoolean(win.ShowAllObjects);
    w.WriteBoolean(win.RealTime);
    w.WriteReal(win.TimeStep);
    w.WriteInteger(win.TimeUnit);
    w.WriteBoolean(win.MonitorVisible);
    w.WriteString(win.MonitorBody);
    w.WriteInteger(win.DescriptionColor);
    w.WriteBoolean(win.DescriptionVisible);
    w.WriteString(win.Database);
    w.WriteString(win.Table);
    // The count comes first, then one string per line, and these lines are the last values of the
    // file.
    w.WriteInteger(static_cast<std::int32_t>(s.Description.size()));
    for (const auto& line : s.Description) w.WriteString(line);
    return w.TakeBytes();
}

// A spacecraft file's data for the scenes that name spacecraft: "Probe" on a
// heliocentric track of two points, JD 2451000 to 2452000.
inline TSpacecraftFileData ProbeSpacecraft() {
    // Start and End repeat the dates of the first and last point. The points lie at distance 1 on
    // the x and the y axis, a quarter turn apart.
    TSpacecraftFileData data;
    data.Name = "Probe";
    data.Track.Start = 2451000;
    data.Track.End = 2452000;
    data.Track.Points = {{2451000, {1, 0, 0}}, {2452000, {0, 1, 0}}};
    return data;
}

}  // namespace kestrane::testing
