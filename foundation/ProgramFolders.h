#pragma once
// Where the programs keep their fixed files: beside the program, in the
// program folder. When that folder cannot be written (a system-wide install),
// the files a program writes go to the user's data folder instead, and every
// fixed file is read from there first, so an installed program keeps its
// settings and its last work without writing beside itself.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

class TProgramFolders {
public:
    // Folders with or without a trailing separator. userDataPath is used
    // only when programFolderWritable is false.
    TProgramFolders(std::string programPath, std::string userDataPath, bool programFolderWritable);

    // Decides whether the program folder can be written by creating (and
    // removing) a file in it. A folder that holds InstalledMarkerName belongs
    // to an installation (a package, cmake --install) and is never written,
    // also when the user may write there (root).
    static TProgramFolders Detect(const std::string& programPath, const std::string& userDataPath);
    static constexpr std::string_view InstalledMarkerName = "kestrane.installed";

    // The folder of the program, with a trailing separator.
    const std::string& ProgramPath() const { return programPath_; }
    // The folder the program writes its files into, with a trailing
    // separator: the program folder, or the user's data folder.
    const std::string& WritePath() const { return writePath_; }
    bool UsesUserFolder() const { return writePath_ != programPath_; }

    // The file to read under this name: the user's copy when the program
    // writes into the user's folder and the copy exists, else the program
    // folder's file.
    std::string ReadFile(std::string_view name) const;
    // The file to write under this name, in WritePath(). Creates the user's
    // folder when it does not exist yet (Exception when that fails).
    std::string WriteFile(std::string_view name) const;
    // The file name alone, in WritePath(), without creating anything.
    std::string WrittenFile(std::string_view name) const;

    // The folders whose ".spc" files the spacecraft dialog offers and
    // documents load, in the order they are searched: where the program
    // writes first (so the user's copy of a file wins, as for every fixed
    // file), then the program folder when that is another.
    std::vector<std::filesystem::path> SpacecraftFolders() const;

private:
    std::string programPath_;
    std::string writePath_;
};

// The folder of the running program, with a trailing separator (the working
// folder when the program's file cannot be found).
std::string ProgramPath();

// The user's data folder of the programs, "Kestrane" in the user's data
// base folder of the XDG base directories ($XDG_DATA_HOME when it is an
// absolute path, else ~/.local/share): where an installed program writes its
// files. Both programs, their windows and their command lines use this one
// folder. Empty when neither XDG_DATA_HOME nor HOME is set.
std::string UserDataPath();

// `folder` with exactly one trailing separator ("" stays "").
std::string WithTrailingSeparator(std::string folder);

// True when a file can be created in `folder` (an existing folder).
bool IsWritableFolder(const std::string& folder);

}  // namespace kestrane
