/*
 * Moves the installation's settings between a TIniFile and a plain TSettings. DefaultSettings
 * supplies the starting values, ReadSettings lays the stored keys over a copy of the values passed
 * in, and WriteSettings sets the keys and then saves. Reading and writing share the section
 * constants but spell the key names separately, so a key renamed on one side must be renamed on
 * the other or its stored value is no longer found.
 */
#include "app/Settings.h"

#include <filesystem>
#include <system_error>

namespace kestrane {

namespace {

// These names are part of the file format: after a change, the values in existing files are no
// longer found under that section.
constexpr const char* MainSection = "MainForm";
constexpr const char* DescriptionSection = "DescriptionForm";
constexpr const char* MonitorSection = "MonitorForm";
constexpr const char* ColorsSection = "Colors";
constexpr const char* BitmapSection = "Bitmap";
constexpr const char* DatabaseSection = "Database";
constexpr const char* MotionSection = "Motion";
constexpr const char* ElementsSection = "Elements";

// A text value; an empty one means the default, as a missing one does.
std::string ReadText(const TIniFile& ini, const char* section, const char* key, const std::string& def) {
    // ReadString covers the missing key; the test below covers a key that is present with nothing
    // after it.
    std::string value = ini.ReadString(section, key, def);
    return value.empty() ? def : value;
}

bool IsExistingFolder(const std::string& path) {
    if (path.empty()) return false;
    // With an error code passed in, is_directory answers false for a path it cannot examine
    // instead of throwing a filesystem error.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

TSettings DefaultSettings(const std::string& programPath) {
    TSettings settings;
    // The one default that depends on the installation; the others are the member initialisers of
    // TSettings.
    settings.BitmapPath = programPath;
    return settings;
}

TSettings ReadSettings(const TIniFile& ini, const std::string& programPath, const TSettings& current) {
    // Working on a copy gives most reads their fallback: with MainWidth 744 in current and no
    // Width key, 744 stays.
    TSettings s = current;
    s.MainTop = ini.ReadInteger(MainSection, "Top", s.MainTop);
    s.MainLeft = ini.ReadInteger(MainSection, "Left", s.MainLeft);
    s.MainWidth = ini.ReadInteger(MainSection, "Width", s.MainWidth);
    s.MainHeight = ini.ReadInteger(MainSection, "Height", s.MainHeight);
    s.Page = ini.ReadInteger(MainSection, "Page", s.Page);

    s.DescriptionTop = ini.ReadInteger(DescriptionSection, "Top", s.DescriptionTop);
    s.DescriptionLeft = ini.ReadInteger(DescriptionSection, "Left", s.DescriptionLeft);
    s.DescriptionWidth = ini.ReadInteger(DescriptionSection, "Width", s.DescriptionWidth);
    s.DescriptionHeight = ini.ReadInteger(DescriptionSection, "Height", s.DescriptionHeight);
    // A missing key makes the window a normal one, whatever it was before.
    s.DescriptionStayOnTop = ini.ReadBool(DescriptionSection, "StayOnTop", false);

    s.MonitorTop = ini.ReadInteger(MonitorSection, "Top", s.MonitorTop);
    s.MonitorLeft = ini.ReadInteger(MonitorSection, "Left", s.MonitorLeft);
    s.MonitorStayOnTop = ini.ReadBool(MonitorSection, "StayOnTop", false);

    s.BitmapSize = ini.ReadInteger(BitmapSection, "Size", s.BitmapSize);
    s.BitmapPath = ReadText(ini, BitmapSection, "Path", s.BitmapPath);

    const std::string database = ini.ReadString(DatabaseSection, "Path", "");
    // The folder in current plays no part: a missing key reads as empty, which is no folder, and
    // so gives programPath, as does a folder that has since been removed.
    s.DatabasePath = IsExistingFolder(database) ? database : programPath;
    // The fallback here is the constant, not the table in current.
    s.Table = ReadText(ini, DatabaseSection, "Table", DefaultCatalogueTable);

    // Files of older versions have no such keys: the new motion is the default.
    s.ApplyDeltaT = ini.ReadBool(MotionSection, "ApplyDeltaT", true);
    s.PerturbedMinorBodies = ini.ReadBool(MotionSection, "PerturbedMinorBodies", true);

    s.DimOldElements = ini.ReadBool(ElementsSection, "DimOldElements", s.DimOldElements);
    // Read into a local first so that a number out of range cannot replace the value in s: 0 and
    // 101 are dropped, 1 and 100 are taken.
    const int years = ini.ReadInteger(ElementsSection, "OldElementsYears", s.OldElementsYears);
    // A number of years outside the choice of the View page keeps the default.
    if (years >= 1 && years <= MaxOldElementsYears) s.OldElementsYears = years;
    return s;
}

// The two colours are parameters because TSettings has no fields for them.
void WriteSettings(TIniFile& ini, const TSettings& s, TColor bgColor, TColor gridColor) {
    ini.SetInteger(MainSection, "Top", s.MainTop);
    ini.SetInteger(MainSection, "Left", s.MainLeft);
    ini.SetInteger(MainSection, "Width", s.MainWidth);
    ini.SetInteger(MainSection, "Height", s.MainHeight);
    ini.SetInteger(MainSection, "Page", s.Page);

    ini.SetInteger(DescriptionSection, "Top", s.DescriptionTop);
    ini.SetInteger(DescriptionSection, "Left", s.DescriptionLeft);
    ini.SetInteger(DescriptionSection, "Width", s.DescriptionWidth);
    ini.SetInteger(DescriptionSection, "Height", s.DescriptionHeight);
    ini.SetBool(DescriptionSection, "StayOnTop", s.DescriptionStayOnTop);

    ini.SetInteger(MonitorSection, "Top", s.MonitorTop);
    ini.SetInteger(MonitorSection, "Left", s.MonitorLeft);
    ini.SetBool(MonitorSection, "StayOnTop", s.MonitorStayOnTop);

    ini.SetInteger(ColorsSection, "Color0", 0);
    ini.SetInteger(ColorsSection, "Color1", bgColor);
    ini.SetInteger(ColorsSection, "Color2", gridColor);

    ini.SetInteger(BitmapSection, "Size", s.BitmapSize);
    ini.SetString(BitmapSection, "Path", s.BitmapPath);

    ini.SetString(DatabaseSection, "Path", s.DatabasePath);
    ini.SetString(DatabaseSection, "Table", s.Table);

    ini.SetBool(MotionSection, "ApplyDeltaT", s.ApplyDeltaT);
    ini.SetBool(MotionSection, "PerturbedMinorBodies", s.PerturbedMinorBodies);

    ini.SetBool(ElementsSection, "DimOldElements", s.DimOldElements);
    ini.SetInteger(ElementsSection, "OldElementsYears", s.OldElementsYears);
    // Must stay last: a key set after it would miss this save.
    ini.Save();
}

}  // namespace kestrane
