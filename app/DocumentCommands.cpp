/*
 * Takes the document arguments out of a command line, loads the named document into the engine,
 * and later writes the results. The calls belong in that order: ParseDocumentOption fills a
 * TDocumentOptions, LoadDocumentOption turns it into engine contents and a TDocumentSession, and
 * RunDocumentOutputs reads both without changing them. Wrong arguments throw, while a failed load
 * or save prints to err and returns 1.
 */
#include "app/DocumentCommands.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/ProgramFolders.h"
#include "app/SceneJson.h"

namespace kestrane {

TSpacecraftFolders ProgramSpacecraftFolders() {
    return TProgramFolders::Detect(ProgramPath(), UserDataPath()).SpacecraftFolders();
}

bool ParseDocumentOption(const std::vector<std::string>& args, std::size_t& i, TDocumentOptions& options) {
    const std::string& arg = args[i];
    if (arg == "--scene") {
        options.Scene = true;
        return true;
    }
    if (arg == "--save") {
        if (i + 1 >= args.size()) throw EDocumentUsageError("--save needs a file name");
        options.SaveFile = args[++i];
        return true;
    }
    // An unknown "--" option goes back to the caller, which may know it; so does an empty
    // argument. A single dash does not count as an option, so "-x" is taken as a document name.
    if (arg.rfind("--", 0) == 0 || arg.empty()) return false;
    if (options.Document) throw EDocumentUsageError("only one document can be loaded, not also " + arg);
    options.Document = arg;
    return true;
}

int LoadDocumentOption(const TDocumentOptions& options, TSolarSystem& engine,
                       const TSpacecraftFolders& spacecraftFolders, TDocumentSession& session, std::ostream& err) {
    if (!options.Document) return 0;
    const TLoadResult result = LoadDocument(*options.Document, engine, spacecraftFolders, session.Document);
    if (result.Status != TLoadStatus::Loaded) {
        err << "Error reading file " << *options.Document << ".\n";
        return 1;
    }
    for (const std::string& notice : result.Notices) err << notice << '\n';
    session.Version = result.Version;
    session.Document = result.Document;
    return 0;
}

int RunDocumentOutputs(const TDocumentOptions& options, const TSolarSystem& engine, const TDocumentSession& session,
                       std::ostream& out, std::ostream& err) {
    // The scene goes out before the save is tried, so it is printed even when the save then fails
    // and returns 1.
    if (options.Scene) out << SceneJson(engine, session.Document, session.Version);
    if (options.SaveFile) {
        const std::string error = SaveDocument(*options.SaveFile, engine, session.Document);
        if (!error.empty()) {
            err << error << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace kestrane
