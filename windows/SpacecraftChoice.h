#pragma once
// The rules behind the spacecraft dialog: which ".spc" files the program's
// folders offer, the two lists "available" and "selected" with their moves,
// the trajectory settings, and where "get more spacecraft data files" leads.
// No widgets.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SolarSystem.h"
#include "foundation/IniFile.h"
#include "model/SpacecraftFile.h"

namespace kestrane {

// The folders that hold spacecraft files are a TSpacecraftFolders
// (engine/SolarSystem.h), searched in order; documents look their spacecraft
// up in the same list (the main window's: TProgramFolders::SpacecraftFolders).

// What the dialog shows and returns: the chosen spacecraft (base names, in
// order) and how much of each trajectory is drawn.
struct TSpacecraftChoice {
    std::vector<std::string> Selected;
    TSpacecraftTrajectoryMode Mode = TSpacecraftTrajectoryMode::stmPast;
    Extended DaysBack = 0;   // drawn span before the date, days (stmUser)
    Extended DaysAhead = 0;  // drawn span after the date, days (stmUser)
    bool Planetocentric = true;
};

// The base name of a spacecraft file: the file name without its folder, up
// to the first ".spc" in any letter case ("Cassini.SPC" gives "Cassini"); the
// whole file name when it holds no ".spc".
std::string SpacecraftBaseName(const std::string& fileName);

// The engine's spacecraft (base names, list order) and trajectory settings.
TSpacecraftChoice SpacecraftChoiceOf(const TSolarSystem& engine);

struct TSpacecraftFile {
    std::string Name;  // base name
    std::filesystem::path Path;
};

// The regular files with the extension ".spc" (any letter case) in the
// folders, sorted by name without regard to case; where two folders hold the
// same name, the earlier folder's file is taken. A folder that is missing or
// cannot be read adds nothing.
std::vector<TSpacecraftFile> FindSpacecraftFiles(const TSpacecraftFolders& folders);

// The file of the spacecraft `name`: the first folder's file of that base
// name; when no folder has one, name + ".spc" in the first folder (reading
// it then fails with the reader's message).
std::filesystem::path SpacecraftFilePath(const TSpacecraftFolders& folders, const std::string& name);

// Where an imported trajectory of the spacecraft `name` is written: the
// first folder (where the program writes) and the name with ".spc". The name
// is trimmed; Exception with the reason for an empty name, one with a folder
// separator or a control character, or one starting with a dot (a hidden
// file the dialog would never offer).
std::filesystem::path ImportedSpacecraftPath(const TSpacecraftFolders& folders, const std::string& name);

// Writes the imported spacecraft under `name` (its name in the file too) to
// ImportedSpacecraftPath, creating the folder when needed; an existing file
// is replaced atomically. Returns the base name to choose in the dialog.
std::string SaveImportedSpacecraft(const TSpacecraftFolders& folders, const std::string& name,
                                   TSpacecraftFileData data);

// Replaces the engine's spacecraft with those of the choice, in its order
// and in the spacecraft colour, copies the trajectory settings and
// recalculates. A file that cannot be read is left out and the others are
// still loaded; the messages of the failed files are returned.
std::vector<std::string> ApplySpacecraftChoice(TSolarSystem& engine, const TSpacecraftChoice& choice,
                                               const TSpacecraftFolders& folders);

// Whether the user-defined spans apply to the mode (their edits are enabled).
inline bool UsesUserSpans(TSpacecraftTrajectoryMode mode) {
    return mode == TSpacecraftTrajectoryMode::stmUser;
}

// The lists "available" (sorted without regard to case) and "selected" (in
// the order entries arrive). A move takes the indexes chosen in its source
// list and returns the index to choose there afterwards: the position of the
// first chosen entry, the first entry when none was chosen, the last when
// that position is now past the end; none when the list is empty.
class TSpacecraftLists {
public:
    const std::vector<std::string>& Available() const { return available_; }
    const std::vector<std::string>& Selected() const { return selected_; }

    void ClearSelected() { selected_.clear(); }
    void AddSelected(const std::string& name) { selected_.push_back(name); }
    // "available" becomes `names` less those in "selected" (any letter case), sorted.
    void FillAvailable(const std::vector<std::string>& names);

    // ">": the chosen entries of "available", from the last to the first, go
    // to the end of "selected".
    std::optional<std::size_t> MoveToSelected(const std::vector<std::size_t>& chosen);
    // "<": the chosen entries of "selected" go back into "available" in sorted place.
    std::optional<std::size_t> MoveToAvailable(const std::vector<std::size_t>& chosen);
    // ">>" and "<<": every entry, in order.
    void MoveAllToSelected();
    void MoveAllToAvailable();

    // ">" and ">>"; "<" and "<<".
    bool CanMoveToSelected() const { return !available_.empty(); }
    bool CanMoveToAvailable() const { return !selected_.empty(); }

private:
    void InsertAvailable(const std::string& name);

    std::vector<std::string> available_;
    std::vector<std::string> selected_;
};

// Where "get more spacecraft data files" leads when kx.ini names no address:
// the ephemeris service whose vector tables `orrery --make-spc` turns into
// ".spc" files.
inline constexpr const char* DefaultSpacecraftFilesUrl = "https://ssd.jpl.nasa.gov/horizons/app.html";
inline constexpr const char* SpacecraftFilesSection = "Spacecraft";
inline constexpr const char* SpacecraftFilesKey = "FilesUrl";

// True for an absolute "http://" or "https://" address without blanks or
// control characters: the only addresses handed to the desktop's browser,
// so that a settings file cannot make the button open a local file or
// start a program through another scheme.
bool IsWebAddress(std::string_view url);

// The address in [Spacecraft] FilesUrl of kx.ini; the default when the key
// is missing or holds anything but a web address.
std::string SpacecraftFilesUrl(const TIniFile& ini);

}  // namespace kestrane
