#include "app/Settings.h"

#include <filesystem>
#include <system_error>

namespace kestrane {

namespace {

constexpr const char* MainSection = "MainForm";
constexpr const char* DescriptionSection = "DescriptionForm";
constexpr const char* MonitorSection = "MonitorForm";
constexpr const char* ColorsSection = "Colors";
constexpr const char* BitmapSection = "Bitmap";
constexpr const char* DatabaseSection = "Database";
constexpr const char* MotionSection = "Motion";

bool IsExistingFolder(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

TSettings DefaultSettings(const std::string& programPath) {
    TSettings settings;
    settings.BitmapPath = programPath;
    return settings;
}

TSettings ReadSettings(const TIniFile& ini, const std::string& programPath, const TSettings& current) {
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
    s.BitmapPath = ini.ReadString(BitmapSection, "Path", s.BitmapPath);

    const std::string database = ini.ReadString(DatabaseSection, "Path", "");
    s.DatabasePath = IsExistingFolder(database) ? database : programPath;
    s.Table = ini.ReadString(DatabaseSection, "Table", DefaultCatalogueTable);

    // Files of older versions have no such keys: the new motion is the default.
    s.ApplyDeltaT = ini.ReadBool(MotionSection, "ApplyDeltaT", true);
    s.PerturbedMinorBodies = ini.ReadBool(MotionSection, "PerturbedMinorBodies", true);
    return s;
}

void WriteSettings(TIniFile& ini, const TSettings& s, TColor bgColor, TColor gridColor) {
    ini.WriteInteger(MainSection, "Top", s.MainTop);
    ini.WriteInteger(MainSection, "Left", s.MainLeft);
    ini.WriteInteger(MainSection, "Width", s.MainWidth);
    ini.WriteInteger(MainSection, "Height", s.MainHeight);
    ini.WriteInteger(MainSection, "Page", s.Page);

    ini.WriteInteger(DescriptionSection, "Top", s.DescriptionTop);
    ini.WriteInteger(DescriptionSection, "Left", s.DescriptionLeft);
    ini.WriteInteger(DescriptionSection, "Width", s.DescriptionWidth);
    ini.WriteInteger(DescriptionSection, "Height", s.DescriptionHeight);
    ini.WriteBool(DescriptionSection, "StayOnTop", s.DescriptionStayOnTop);

    ini.WriteInteger(MonitorSection, "Top", s.MonitorTop);
    ini.WriteInteger(MonitorSection, "Left", s.MonitorLeft);
    ini.WriteBool(MonitorSection, "StayOnTop", s.MonitorStayOnTop);

    ini.WriteInteger(ColorsSection, "Color0", 0);
    ini.WriteInteger(ColorsSection, "Color1", bgColor);
    ini.WriteInteger(ColorsSection, "Color2", gridColor);

    ini.WriteInteger(BitmapSection, "Size", s.BitmapSize);
    ini.WriteString(BitmapSection, "Path", s.BitmapPath);

    ini.WriteString(DatabaseSection, "Path", s.DatabasePath);
    ini.WriteString(DatabaseSection, "Table", s.Table);

    ini.WriteBool(MotionSection, "ApplyDeltaT", s.ApplyDeltaT);
    ini.WriteBool(MotionSection, "PerturbedMinorBodies", s.PerturbedMinorBodies);
}

}  // namespace kestrane
