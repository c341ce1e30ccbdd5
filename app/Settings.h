#pragma once
// The settings file "kx.ini": window layout, image export and catalogue table
// of the installation. ReadSettings and WriteSettings work on plain data that
// the main window applies at start and collects at exit.

#include <string>

#include "foundation/Color.h"
#include "foundation/IniFile.h"
#include "model/ElementsAge.h"

namespace kestrane {

inline constexpr const char* SettingsFileName = "kx.ini";
inline constexpr const char* DefaultCatalogueTable = "MPC (10000).db";

struct TSettings {
    // "MainForm"
    int MainTop = 260;
    int MainLeft = 508;
    int MainWidth = 744;
    int MainHeight = 631;
    int Page = 1;  // 0 Time, 1 View, 2 Objects
    // "DescriptionForm"
    int DescriptionTop = 130;
    int DescriptionLeft = 635;
    int DescriptionWidth = 335;
    int DescriptionHeight = 292;
    bool DescriptionStayOnTop = false;
    // "MonitorForm"
    int MonitorTop = 478;
    int MonitorLeft = 891;
    bool MonitorStayOnTop = false;
    // "Bitmap"
    int BitmapSize = 500;    // side of the exported square image, pixels
    std::string BitmapPath;  // folder last used for image export
    // "Database"
    std::string DatabasePath;  // folder of the catalogue table
    std::string Table = DefaultCatalogueTable;
    // "Motion"
    bool ApplyDeltaT = true;           // the theories get TT = UT + Delta T
    bool PerturbedMinorBodies = true;  // the chosen minor bodies feel the planets' pull
    // "Elements"
    bool DimOldElements = false;                     // draw bodies with old elements dimmer
    int OldElementsYears = DefaultOldElementsYears;  // how old is old, years (1 .. MaxOldElementsYears)
};

inline constexpr int MaxOldElementsYears = 100;

// The values in force before the file is read: the windows' design values,
// the program folder for image export, no catalogue folder.
TSettings DefaultSettings(const std::string& programPath);

// Reads every key with the value in `current` as its default (the windows'
// values when the file is read). A missing section or key, an empty value or
// a number that does not parse, keeps the default. The catalogue folder falls back to
// programPath when the stored one is not an existing folder.
TSettings ReadSettings(const TIniFile& ini, const std::string& programPath, const TSettings& current);

// Writes every key in the order MainForm, DescriptionForm, MonitorForm,
// Colors, Bitmap, Database, Motion, Elements; "Colors" holds 0, the background colour and the
// grid colour (written only, never read). The file is replaced once,
// atomically, with every key; a failure raises the file's Exception.
void WriteSettings(TIniFile& ini, const TSettings& settings, TColor bgColor, TColor gridColor);

}  // namespace kestrane
