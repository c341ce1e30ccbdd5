/*
 * Turns table names into file names inside a database folder and orbit-type codes into class
 * texts, without keeping any state. The two name functions pass through CheckTableName, so a bad
 * name raises ECatalogueError before a path can be built from it.
 */
#include "catalogue/CatalogueLayout.h"

#include "catalogue/Sqlite.h"

namespace kestrane {

std::string_view OrbitClassText(int code) {
    switch (code) {
        case 2: return "Aten";
        case 3: return "Apollo";
        case 4: return "Amor";
        case 8: return "Hilda";
        case 9: return "Jupiter Trojan";
        case 10: return "Centaur";
        case 14: return "Plutino";
        case 15: return "Other TNO";
        case 16: return "Cubewano";
        case 17: return "Scattered disk";
        default: return "none";
    }
}

namespace {

// Lowers only A to Z by hand, so the result does not depend on the locale: "Ceres.DB" matches,
// "Ceres.db3" does not.
bool EndsWithExtension(std::string_view name) {
    if (name.size() < TableExtension.size()) return false;
    std::string_view tail = name.substr(name.size() - TableExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != TableExtension[i]) return false;
    }
    return true;
}

}  // namespace

void CheckTableName(std::string_view name) {
    // A table name becomes a file name in the database folder and nothing
    // else: it must not lead out of that folder or be cut short by a NUL.
    std::string shown;
    // A NUL would end the message early where it is read as a C string, so it is shown as '?'.
    for (char c : name) shown += (c == '\0') ? '?' : c;
    if (name.empty()) throw ECatalogueError("A table name must not be empty.");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos)
        throw ECatalogueError("The table name '" + shown +
                              "' is not allowed: it must not contain a path separator, \"..\" or a NUL character.");
    if (EndsWithExtension(name) && name.size() == TableExtension.size())
        throw ECatalogueError("The table name '" + shown + "' is not allowed: it has no name before \".db\".");
}

std::string TableFileName(std::string_view name) {
    CheckTableName(name);
    // "Ceres" becomes "Ceres.db", while "Ceres.DB" keeps its own spelling.
    return EndsWithExtension(name) ? std::string(name) : std::string(name) + std::string(TableExtension);
}

std::string TableBaseName(std::string_view name) {
    std::string file = TableFileName(name);
    // Cutting by length works for either case of the extension: "Ceres.DB" gives "Ceres".
    return file.substr(0, file.size() - TableExtension.size());
}

}  // namespace kestrane
