/*
 * Finds spacecraft files in a list of folders, moves names between the available and selected
 * lists, and loads the chosen names into the engine. Base names link these steps: a scan turns
 * files into names, the lists pass names around, and FilePathIn turns a name back into a path when
 * the choice is applied. Importing a trajectory and picking the download address check their input
 * text before it is used.
 */
#include "windows/SpacecraftChoice.h"

#include <algorithm>
#include <system_error>

#include "foundation/Errors.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

constexpr std::string_view SpcExtension = ".spc";

// Alphabetical without regard to case; names that differ only in case keep a fixed order.
bool NameLess(const std::string& a, const std::string& b) {
    // The plain comparison breaks ties, so two different names never count as equal and the sorted
    // order does not depend on the order of arrival. Sorting and InsertAvailable must use this
    // same order.
    const std::string la = LowerCase(a), lb = LowerCase(b);
    return la != lb ? la < lb : a < b;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// Moves the chosen entries of `from`, from the last to the first, through
// `put`; returns the index to choose in `from` afterwards.
template <typename Put>
std::optional<std::size_t> MoveChosen(std::vector<std::string>& from, std::vector<std::size_t> chosen, Put put) {
    // Indexes past the end are dropped and repeats removed below. A repeated index would otherwise
    // erase the neighbour that had slid into the freed place.
    std::erase_if(chosen, [&](std::size_t i) { return i >= from.size(); });
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    const std::size_t noted = chosen.empty() ? 0 : chosen.front();
    // Going from the back keeps the smaller indexes valid while entries are erased. It also means
    // that choosing 0 and 2 of A, B, C hands over C first, then A. The entry is passed to put
    // before it is erased, because put receives a reference into the list.
    for (auto i = chosen.rbegin(); i != chosen.rend(); ++i) {
        put(from[*i]);
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(*i));
    }
    if (from.empty()) return std::nullopt;
    // The noted position now holds the entry that followed the moved ones, if there is one.
    // Choosing 1 and 2 of three entries notes 1, but one entry is left, so the result is 0.
    return std::min(noted, from.size() - 1);
}

std::filesystem::path FilePathIn(const std::vector<TSpacecraftFile>& files, const TSpacecraftFolders& folders,
                                 const std::string& name) {
    // This match is case-sensitive, unlike the extension test in the folder scan.
    for (const auto& file : files)
        if (file.Name == name) return file.Path;
    const std::filesystem::path fileName = name + std::string(SpcExtension);
    return folders.empty() ? fileName : folders.front() / fileName;
}

}  // namespace

std::string SpacecraftBaseName(const std::string& fileName) {
    const std::string name = std::filesystem::path(fileName).filename().string();
    // The position is found in the lower-cased copy but cuts the original, so LowerCase has to
    // keep the length of the text.
    const std::size_t end = LowerCase(name).find(SpcExtension);
    return end == std::string::npos ? name : name.substr(0, end);
}

TSpacecraftChoice SpacecraftChoiceOf(const TSolarSystem& engine) {
    TSpacecraftChoice choice;
    for (const auto& spacecraft : engine.SpacecraftsList)
        choice.Selected.push_back(SpacecraftBaseName(spacecraft->FileName));
    choice.Mode = engine.SpacecraftTrajectoryMode;
    choice.DaysBack = engine.SpacecraftTrajectoryPast;
    choice.DaysAhead = engine.SpacecraftTrajectoryFuture;
    choice.Planetocentric = engine.ShowPlanetocentricTrajectories;
    return choice;
}

std::vector<TSpacecraftFile> FindSpacecraftFiles(const TSpacecraftFolders& folders) {
    std::vector<TSpacecraftFile> files;
    for (const auto& folder : folders) {
        std::error_code error;
        std::filesystem::directory_iterator entries(folder, error);
        if (error) continue;
        // The error_code forms keep an unreadable folder from throwing. If a step fails midway,
        // the loop ends and the files already found are kept.
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            const std::filesystem::path& path = entries->path();
            if (!SameText(path.extension().string(), SpcExtension)) continue;
            std::error_code statError;
            if (!entries->is_regular_file(statError)) continue;  // follows links; no folders or devices
            std::string name = SpacecraftBaseName(path.string());
            // Folders are visited in order, so the first file of a name wins. Names that differ
            // only in case count as different here and are both listed.
            const bool known = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.Name == name; });
            if (!known) files.push_back({std::move(name), path});
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return NameLess(a.Name, b.Name); });
    return files;
}

std::filesystem::path ImportedSpacecraftPath(const TSpacecraftFolders& folders, const std::string& name) {
    const std::size_t first = name.find_first_not_of(" \t");
    // Only blanks and tabs at the ends go. For " Cassini " the first kept index is 1 and the last
    // is 7, which gives a length of 7 - 1 + 1 = 7.
    const std::string trimmed =
        first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    if (trimmed.empty()) throw Exception("The spacecraft needs a name.");
    if (trimmed.find('/') != std::string::npos || trimmed.find('\\') != std::string::npos)
        throw Exception("The name \"" + trimmed + "\" must not contain / or \\.");
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // taken for control characters.
    if (std::ranges::any_of(trimmed, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        throw Exception("The name must not contain control characters.");
    // front() needs a non-empty string, so the empty check has to come earlier.
    if (trimmed.front() == '.') throw Exception("The name \"" + trimmed + "\" must not start with a dot.");
    if (folders.empty()) throw Exception("There is no folder for spacecraft files.");
    return folders.front() / (trimmed + ".spc");
}

std::string SaveImportedSpacecraft(const TSpacecraftFolders& folders, const std::string& name,
                                   TSpacecraftFileData data) {
    const std::filesystem::path path = ImportedSpacecraftPath(folders, name);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    data.Name = path.stem().string();
    WriteSpacecraftFile(path, data);
    return data.Name;
}

std::filesystem::path SpacecraftFilePath(const TSpacecraftFolders& folders, const std::string& name) {
    return FilePathIn(FindSpacecraftFiles(folders), folders, name);
}

std::vector<std::string> ApplySpacecraftChoice(TSolarSystem& engine, const TSpacecraftChoice& choice,
                                               const TSpacecraftFolders& folders) {
    std::vector<std::string> errors;
    // One scan serves all the names, where calling SpacecraftFilePath for each would read the
    // folders again every time.
    const std::vector<TSpacecraftFile> files = FindSpacecraftFiles(folders);
    engine.SpacecraftsList.Clear();
    for (const std::string& name : choice.Selected) {
        // The try block sits inside the loop so that one failing file adds its message and the
        // next name is still loaded.
        try {
            engine.SpacecraftsList.AddFromFile(FilePathIn(files, folders, name).string(),
                                               engine.GetObjectColor(SpacecraftColorSlot));
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    engine.SpacecraftTrajectoryMode = choice.Mode;
    engine.SpacecraftTrajectoryFuture = choice.DaysAhead;
    engine.SpacecraftTrajectoryPast = choice.DaysBack;
    engine.ShowPlanetocentricTrajectories = choice.Planetocentric;
    // Runs after the list and the settings are in place, and also when some files failed.
    engine.Recalculate();
    return errors;
}

// Reads selected_, so the selected names must be added before this call. It replaces the old
// available list and leaves selected_ alone.
void TSpacecraftLists::FillAvailable(const std::vector<std::string>& names) {
    available_.clear();
    for (const std::string& name : names) {
        const bool selected =
            std::any_of(selected_.begin(), selected_.end(), [&](const auto& s) { return SameText(s, name); });
        if (!selected) available_.push_back(name);
    }
    std::sort(available_.begin(), available_.end(), NameLess);
}

std::optional<std::size_t> TSpacecraftLists::MoveToSelected(const std::vector<std::size_t>& chosen) {
    return MoveChosen(available_, chosen, [this](const std::string& name) { selected_.push_back(name); });
}

std::optional<std::size_t> TSpacecraftLists::MoveToAvailable(const std::vector<std::size_t>& chosen) {
    return MoveChosen(selected_, chosen, [this](const std::string& name) { InsertAvailable(name); });
}

void TSpacecraftLists::MoveAllToSelected() {
    // The names arrive in the sorted order of available_, behind those already selected, which
    // keep their places.
    selected_.insert(selected_.end(), available_.begin(), available_.end());
    available_.clear();
}

void TSpacecraftLists::MoveAllToAvailable() {
    for (const std::string& name : selected_) InsertAvailable(name);
    selected_.clear();
}

void TSpacecraftLists::InsertAvailable(const std::string& name) {
    // upper_bound relies on available_ being sorted by NameLess. A name equal to one already there
    // goes in after it, as duplicates are not filtered out.
    available_.insert(std::upper_bound(available_.begin(), available_.end(), name, NameLess), name);
}

bool IsWebAddress(std::string_view url) {
    std::size_t prefix = 0;
    if (StartsWithText(url, "https://"))
        prefix = 8;
    else if (StartsWithText(url, "http://"))
        prefix = 7;
    else
        return false;
    if (url.size() == prefix) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

std::string SpacecraftFilesUrl(const TIniFile& ini) {
    const std::string url = ini.ReadString(SpacecraftFilesSection, SpacecraftFilesKey, "");
    return IsWebAddress(url) ? url : DefaultSpacecraftFilesUrl;
}

}  // namespace kestrane
