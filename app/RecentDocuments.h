#pragma once
// The documents opened or saved last, newest first, for the File menu's
// "Open recent"; kept in the settings file's section "RecentFiles" (keys
// File1 .. File8), which older versions of the program leave alone.

#include <string>
#include <vector>

#include "foundation/IniFile.h"

namespace kestrane {

inline constexpr std::size_t RecentDocumentCount = 8;

class TRecentDocuments {
public:
    // `name` goes first; an earlier entry of the same name goes, and the
    // oldest beyond the count.
    void Add(const std::string& name);
    void Remove(const std::string& name);
    const std::vector<std::string>& Names() const { return names_; }

    // Empty keys and repeated names are skipped.
    void Read(const TIniFile& ini);
    // Rewrites the section's keys: the names, then empty keys up to the count.
    void Write(TIniFile& ini) const;

private:
    std::vector<std::string> names_;
};

}  // namespace kestrane
