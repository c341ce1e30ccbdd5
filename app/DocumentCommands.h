#pragma once
// The document part of the orrery's command line without windows:
//
//   orrery [OPTIONS] DOCUMENT     load the document before anything else
//   --scene                       print the scene as JSON (app/SceneJson.h)
//   --save FILE                   write the scene as a version 1.7 document
//
// The document is loaded first, the scene options apply to the loaded scene,
// and --scene and --save see the result. A document is never rewritten
// unless --save names it.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Document.h"
#include "engine/SolarSystem.h"

namespace kestrane {

// Bad use of the document options (exit status 2).
class EDocumentUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TDocumentOptions {
    std::optional<std::string> Document;  // the positional DOCUMENT
    bool Scene = false;                   // --scene
    std::optional<std::string> SaveFile;  // --save FILE

    bool HasCommand() const { return Scene || SaveFile.has_value(); }
};

// What the command line's scene holds besides the engine.
struct TDocumentSession {
    TDocumentVersion Version = TDocumentVersion::V17;  // the version of the loaded file; 1.7 without one
    TDocument Document;
};

// The folders where documents find their spacecraft files, as the window's
// spacecraft dialog offers them (TProgramFolders::SpacecraftFolders): the
// user's data folder first when the program folder cannot be written.
TSpacecraftFolders ProgramSpacecraftFolders();

// Takes args[i] when it is --scene, --save FILE or a positional DOCUMENT (an
// argument that does not start with "--"), advancing i past a value.
// Returns false for any other argument. EDocumentUsageError for --save
// without a value or a second DOCUMENT.
bool ParseDocumentOption(const std::vector<std::string>& args, std::size_t& i, TDocumentOptions& options);

// Loads options.Document into the engine when one is named. On failure
// prints "Error reading file <name>." to err and returns 1; else prints the
// load's notices (one a line) to err and returns 0.
int LoadDocumentOption(const TDocumentOptions& options, TSolarSystem& engine,
                       const TSpacecraftFolders& spacecraftFolders, TDocumentSession& session, std::ostream& err);

// --scene to out, then --save. A save that fails prints
// "Could not create file <name>." to err and returns 1; else 0.
int RunDocumentOutputs(const TDocumentOptions& options, const TSolarSystem& engine, const TDocumentSession& session,
                       std::ostream& out, std::ostream& err);

}  // namespace kestrane
