/*
 * Works out file names for exporting a picture, by path handling alone and without touching the
 * disk. A proposal is built from the document name, SetProposal splits it into folder and field
 * text, and FinalFileName turns the edited text into the path to write. The folder is shared
 * state: each of the last two calls replaces it, so a later relative name lands where the previous
 * file went.
 */
#include "app/SaveAsGraphic.h"

#include <algorithm>
#include <filesystem>

#include "app/ExportFormat.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

// Strips only spaces and tabs; the result is a view into the caller's text.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The folder of a file name with its trailing separator; empty when it has none.
std::string FolderOf(const std::filesystem::path& file) {
    if (!file.has_parent_path()) return {};
    std::string folder = file.parent_path().string();
    // The root folder already ends in "/" and must not get a second one.
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string NamePart(const std::string& fileName) {
    return std::filesystem::path(fileName).filename().string();
}

}  // namespace

std::string GraphicProposal(const std::string& documentName, const std::string& bitmapPath) {
    const std::string name = NamePart(documentName);
    if (name.empty() || LowerCase(name) == "last.sky") return bitmapPath;
    // Only the last extension is replaced: "a.b.sky" gives "a.b.png".
    const std::string png = std::filesystem::path(name).replace_extension(".png").string();
    if (bitmapPath.empty()) return png;
    return (std::filesystem::path(bitmapPath) / png).string();
}

void TSaveAsGraphicState::SetProposal(const std::string& fullName) {
    fullName_ = fullName;
    folder_ = FolderOf(fullName);
    fileNameText_ = Trimmed(NamePart(fullName)).empty() ? std::string("default.png") : fullName;
}

std::string TSaveAsGraphicState::ProposedName() const {
    const std::string name = NamePart(fullName_);
    return Trimmed(name).empty() ? std::string("default.png") : name;
}

bool TSaveAsGraphicState::CanAccept(std::string_view text) {
    return !Trimmed(text).empty();
}

std::string TSaveAsGraphicState::FinalFileName(std::string_view text) {
    std::filesystem::path file{std::string(Trimmed(text))};
    const std::optional<TExportFormat> format = ExportFormatOf(file.string());
    // Appends rather than replaces, so "sky.txt" becomes "sky.txt.png".
    if (!format || !IsPictureFormat(*format)) file += ".png";
    if (!file.is_absolute() && !folder_.empty()) file = std::filesystem::path(folder_) / file;
    folder_ = FolderOf(file);
    return file.string();
}

void TSaveAsGraphicState::SetSize(int size) {
    size_ = std::clamp(size, MinSize, MaxSize);
}

}  // namespace kestrane
