/*
 * Keeps a short list of document names, newest first and without repeats, and stores it under
 * numbered keys of the settings file.
 */
#include "app/RecentDocuments.h"

#include <algorithm>

namespace kestrane {

namespace {

constexpr const char* RecentSection = "RecentFiles";

std::string Key(std::size_t index) {
    // Index 0 is stored as "File1".
    return "File" + std::to_string(index + 1);
}

}  // namespace

void TRecentDocuments::Add(const std::string& name) {
    if (name.empty()) return;
    Remove(name);
    names_.insert(names_.begin(), name);
    if (names_.size() > RecentDocumentCount) names_.resize(RecentDocumentCount);
}

void TRecentDocuments::Remove(const std::string& name) {
    std::erase(names_, name);
}

void TRecentDocuments::Read(const TIniFile& ini) {
    names_.clear();
    for (std::size_t i = 0; i < RecentDocumentCount; ++i) {
        const std::string name = ini.ReadString(RecentSection, Key(i), "");
        // The first of two equal names stays, which is the newer one.
        if (!name.empty() && std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    }
}

void TRecentDocuments::Write(TIniFile& ini) const {
    for (std::size_t i = 0; i < RecentDocumentCount; ++i) {
        // Unused keys are overwritten with empty text, so names from a longer earlier list do not
        // come back at the next read.
        ini.WriteString(RecentSection, Key(i), i < names_.size() ? names_[i] : std::string());
    }
}

}  // namespace kestrane
