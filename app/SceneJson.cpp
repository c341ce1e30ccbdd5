/*
 * Turns a loaded scene into indented JSON text. SceneJson opens one root object on a single
 * TJsonWriter and hands that writer to the Write helpers in turn, so the order of those calls is
 * the order of the keys in the output. Each helper opens a named container, fills it and closes it
 * again, which leaves the writer at the root for the next one. The writer adds separators and
 * indentation and relies on JsonString and JsonNumber for escaping and number text.
 */
#include "app/SceneJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "foundation/DatesAndTimes.h"
#include "foundation/Unicode.h"

namespace kestrane {

namespace {

// Writes nested objects and arrays with two-space indentation; keeps track of
// the commas so that callers only name keys and values.
class TJsonWriter {
public:
    // An empty key means that no key is written: it suits the root and array elements, while a
    // member of an object needs a non-empty one.
    void BeginObject(std::string_view key = {}) { Open(key, '{'); }
    void EndObject() { Close('}'); }
    void BeginArray(std::string_view key = {}) { Open(key, '['); }
    void EndArray() { Close(']'); }

    void String(std::string_view key, std::string_view value) { Value(key, JsonString(value)); }
    void Number(std::string_view key, Extended value) { Value(key, JsonNumber(value)); }
    void Integer(std::string_view key, long long value) { Value(key, std::to_string(value)); }
    void Boolean(std::string_view key, bool value) { Value(key, value ? "true" : "false"); }

    // Closes nothing itself, so the text is complete JSON only once each Begin has had its End.
    std::string Text() const { return out_ + "\n"; }

private:
    void Value(std::string_view key, const std::string& text) {
        Item(key);
        out_ += text;
    }
    void Open(std::string_view key, char bracket) {
        Item(key);
        out_ += bracket;
        empty_.push_back(true);
    }
    // Needs an open container, since back() and pop_back() on an empty vector are undefined. The
    // entry is popped before NewLine so that the bracket lines up with the line that opened the
    // container; one without content stays on a single line, as {} or [].
    void Close(char bracket) {
        const bool empty = empty_.back();
        empty_.pop_back();
        if (!empty) NewLine();
        out_ += bracket;
    }
    // Separator, line break and key before a member or element.
    void Item(std::string_view key) {
        // At the root nothing is open, so neither comma nor line break is written. Inside a
        // container the first item only clears the flag, and each later one puts a comma behind
        // its predecessor before the line break.
        if (!empty_.empty()) {
            if (!empty_.back()) out_ += ',';
            empty_.back() = false;
            NewLine();
        }
        if (!key.empty()) {
            out_ += JsonString(key);
            out_ += ": ";
        }
    }
    void NewLine() {
        out_ += '\n';
        // The number of open containers is the nesting depth: with the root and one array open,
        // size() is 2 and the line starts with four spaces.
        out_.append(2 * empty_.size(), ' ');
    }

    std::string out_;
    std::vector<bool> empty_;  // per open container: nothing written into it yet
};

void WriteEngine(TJsonWriter& json, const TSolarSystem& engine) {
    json.BeginObject("engine");
    json.Integer("GridColor", engine.GridColor);
    json.Integer("BgColor", engine.BgColor);
    json.Integer("SunColor", engine.SunColor);
    json.Integer("PerpendicularColor", engine.PerpendicularColor);
    json.Integer("AxesColor", engine.AxesColor);
    json.Boolean("ShowOrbits", engine.ShowOrbits);
    json.Boolean("ShowNames", engine.ShowNames);
    json.Boolean("ShowSun", engine.ShowSun);
    json.Boolean("ShowRotAxis", engine.ShowRotAxis);
    json.Boolean("ShowRotation", engine.ShowRotation);
    json.Boolean("ShowPerpendiculars", engine.ShowPerpendiculars);
    json.Boolean("ShowApsides", engine.ShowApsides);
    json.Boolean("ShowLineOfNodes", engine.ShowLineOfNodes);
    json.Boolean("ShowSatellites", engine.ShowSatellites);
    json.Boolean("ShowSpacecrafts", engine.ShowSpacecrafts);
    json.Boolean("ShowDirections", engine.ShowDirections);
    json.Integer("GridMode", engine.GridMode);
    json.Number("Dim", engine.Dim());
    json.Integer("CenterObject", engine.CenterObject());
    json.Number("RotX", engine.RotX());
    json.Number("RotY", engine.RotY());
    json.Number("RotZ", engine.RotZ());
    // Enumerations go out as their numeric values, here and for SpacecraftTrajectoryMode, so
    // renumbering the enumerators changes the output.
    json.Integer("Plane", static_cast<int>(engine.Plane()));
    json.Number("SpacecraftTrajectoryPast", engine.SpacecraftTrajectoryPast);
    json.Number("SpacecraftTrajectoryFuture", engine.SpacecraftTrajectoryFuture);
    json.Integer("SpacecraftTrajectoryMode", static_cast<int>(engine.SpacecraftTrajectoryMode));
    json.Boolean("ShowPlanetocentricTrajectories", engine.ShowPlanetocentricTrajectories);
    json.Boolean("CanShowObjects", engine.CanShowObjects());
    json.BeginArray("ObjectColors");
    // The elements carry no key; an element's position in the array is its colour slot.
    for (int slot = 0; slot < ObjectColorCount; ++slot) json.Integer({}, engine.GetObjectColor(slot));
    json.EndArray();
    json.EndObject();
}

void WritePlanets(TJsonWriter& json, const TSolarSystem& engine) {
    json.BeginArray("planets");
    for (int i = 0; i < PlanetCount; ++i) {
        const TPlanet* planet = engine.Planet(i);
        // A null planet leaves no gap in the array, so a reader must go by Id, not by position.
        if (planet == nullptr) continue;
        json.BeginObject();
        json.Integer("Id", planet->Id);
        json.String("Name", planet->Name);
        json.Boolean("Visible", planet->Visible);
        json.Integer("Color", planet->Color);
        json.BeginArray("Satellites");
        for (const auto& satellite : planet->Satellites) {
            json.BeginObject();
            json.Integer("Id", satellite->Id);
            json.String("Name", satellite->Name);
            json.Boolean("Visible", satellite->Visible);
            json.Integer("Color", satellite->Color);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

void WriteLines(TJsonWriter& json, const TSolarSystem& engine) {
    json.BeginArray("lines");
    for (const auto& line : engine.DirectionList) {
        json.BeginObject();
        json.Integer("From", line->From);
        json.Integer("To", line->To);
        json.Integer("Color", line->Color);
        json.Boolean("Visible", line->Visible);
        json.EndObject();
    }
    json.EndArray();
}

void WriteMinorBodies(TJsonWriter& json, const TSolarSystem& engine) {
    json.BeginArray("minorBodies");
    for (const auto& body : engine.AsteroidsList) {
        json.BeginObject();
        json.String("Name", body->Name);
        json.Integer("Id", body->Id);
        json.Integer("Color", body->Color);
        json.Boolean("Visible", body->Visible);
        const TOrbitalElements& el = body->Elements;
        // A value that is not finite appears as null instead of being left out, so the set of keys
        // is the same for every body.
        json.BeginObject("Elements");
        json.Number("Epoch", el.Epoch);
        json.Number("Inclination", el.Inclination);
        json.Number("Node", el.Node);
        json.Number("Perihelion", el.Perihelion);
        json.Number("SemiMajorAxis", el.SemiMajorAxis);
        json.Number("DailyMotion", el.DailyMotion);
        json.Number("Eccentricity", el.Eccentricity);
        json.Number("MeanLongitude", el.MeanLongitude);
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
}

void WriteWindow(TJsonWriter& json, const TWindowBlock& w) {
    json.BeginObject("window");
    json.Boolean("ShowAllObjects", w.ShowAllObjects);
    json.Boolean("RealTime", w.RealTime);
    json.Number("TimeStep", w.TimeStep);
    json.Integer("TimeUnit", w.TimeUnit);
    json.Boolean("MonitorVisible", w.MonitorVisible);
    json.String("MonitorBody", w.MonitorBody);
    json.Integer("DescriptionColor", w.DescriptionColor);
    json.Boolean("DescriptionVisible", w.DescriptionVisible);
    json.String("Database", w.Database);
    json.String("Table", w.Table);
    // Without geometry the ten place and size keys are left out altogether, so a reader can tell
    // that case from a window stored at 0, 0.
    if (w.HasGeometry) {
        json.Integer("MainLeft", w.Main.Left);
        json.Integer("MainTop", w.Main.Top);
        json.Integer("MainWidth", w.Main.Width);
        json.Integer("MainHeight", w.Main.Height);
        json.Integer("MonitorLeft", w.MonitorLeft);
        json.Integer("MonitorTop", w.MonitorTop);
        json.Integer("DescriptionLeft", w.Description.Left);
        json.Integer("DescriptionTop", w.Description.Top);
        json.Integer("DescriptionWidth", w.Description.Width);
        json.Integer("DescriptionHeight", w.Description.Height);
    }
    json.EndObject();
}

// Cuts at the last slash or backslash whatever the platform, so data\craft/probe.txt gives
// probe.txt; a name without either comes back whole, and one ending in a separator gives an empty
// string.
std::string FileNamePart(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

}  // namespace

std::string JsonString(std::string_view text) {
    // Repairing the text first lets the loop below work byte by byte and copy the bytes of
    // multi-byte characters unchanged.
    const std::string valid = ValidUtf8(text);
    std::string out = "\"";
    for (const char c : valid) {
        // A plain char may be signed: the byte 0xC3 would then compare as -61, fall below 0x20 and
        // be escaped as a control character.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string JsonNumber(Extended value) {
    // JSON has no notation for infinity or NaN, and to_chars would write them as words.
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    // The shortest decimal text that reads back to exactly this extended value;
    // independent of the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr. The
    // shortest form takes an exponent where that is shorter, which keeps very large and very small
    // values well within 64 characters.
    return std::string(buffer, result.ptr);
}

std::string SceneJson(const TSolarSystem& engine, const TDocument& document, TDocumentVersion version) {
    TJsonWriter json;
    json.BeginObject();
    json.String("version", VersionText(version));
    // Both date entries come from the engine's current date, not from the document: jd as a Julian
    // Date, date as text.
    json.Number("jd", DateRecToJD(engine.Date()));
    json.String("date", DateTimeText(engine.Date()));
    WriteEngine(json, engine);
    WritePlanets(json, engine);
    WriteLines(json, engine);
    WriteMinorBodies(json, engine);
    json.BeginArray("spacecraft");
    // Folders are dropped, so files of the same name in different folders look alike here.
    for (const auto& spacecraft : engine.SpacecraftsList) json.String({}, FileNamePart(spacecraft->FileName));
    json.EndArray();
    WriteWindow(json, document.Window);
    json.BeginObject("description");
    // Nested in description, this array does not clash with the root's "lines" from WriteLines. A
    // document without description text still gets an empty array.
    json.BeginArray("lines");
    for (const std::string& line : document.Description) json.String({}, line);
    json.EndArray();
    json.EndObject();
    json.EndObject();
    return json.Text();
}

}  // namespace kestrane
