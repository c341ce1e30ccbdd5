// elemimport: the element importer.
//
//   elemimport [DIR]
//   elemimport --run DEFINITION.imd [--input FILE] [--table NAME]
//              [--database DIR | DIR] [--replace]
//   elemimport --preset NAME --input FILE [--table NAME] [--database DIR | DIR]
//              [--replace]
//   elemimport --help
//
// Without --run it opens its window "import data", whose tables go into DIR
// (the orrery starts it so, with its database folder) or into the program's
// folder. With --run it needs no display: it imports according to the
// definition and prints the three counter lines.
// The table goes into DIR (the orrery starts the importer with its database
// folder as the only argument), or into the program's own folder, which is
// the orrery's default database. A relative input file name in the definition is
// taken from the definition file's folder. Exit status 0, or 1 with a message
// (also when no line of the input matched the definition). When the record
// limit ends a run before the end of the file, that is said on standard error.

#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/ProgramFolders.h"
#include "foundation/qt/TerminationSignals.h"
#include "importer/ImportDefinition.h"
#include "importer/ImportPresets.h"
#include "importer/ImportRun.h"
#include "importer/qt/ASCIIImportForm.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrane;

constexpr const char* Usage =
    "usage: elemimport [DIR]\n"
    "       elemimport --run DEFINITION.imd [--input FILE] [--table NAME] [--database DIR | DIR] [--replace]\n"
    "       elemimport --preset NAME --input FILE [--table NAME] [--database DIR | DIR] [--replace]";

constexpr const char* Help =
    "Kestrane's element importer: turns text files of orbital elements in fixed\n"
    "columns, such as the Minor Planet Center's, into catalogue tables of the orrery.\n"
    "Without options it opens its window \"import data\"; its tables go into DIR (the\n"
    "orrery starts it so, with its database folder) or into the program's folder.\n"
    "\n"
    "  --run DEFINITION.imd  import without a window, as the definition file says,\n"
    "                        and print the counts of lines and records\n"
    "  --preset NAME         import with a built-in definition: mpcorb (MPC asteroids,\n"
    "                        MPCORB.DAT), comets (MPC comets, CometEls.txt) or jpl-csv\n"
    "                        (JPL small-body CSV export, columns named in its first\n"
    "                        line); the whole file goes into the tables MPCORB,\n"
    "                        Comets or \"JPL small bodies\"\n"
    "  --input FILE          the element file to read instead of the definition's\n"
    "                        (a relative name in the definition is taken from the\n"
    "                        definition file's folder)\n"
    "  --table NAME          the table to write instead of the definition's\n"
    "  --database DIR        the folder that receives the table (also DIR alone)\n"
    "  --replace             replace a table of that name; without it an existing\n"
    "                        table is kept and the run fails\n"
    "  --help                show this text\n"
    "\n"
    "A FILE ending in .gz (gzip) is read as it is unpacked, without a copy on disk.\n"
    "When the definition's record limit ends a run before the end of the file, that\n"
    "is said on standard error. Exit status: 0 success, 1 any error, also when no\n"
    "line of the input matched the definition.\n";

std::string Trim(const std::string& s) {
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

int Fail(const std::string& message) {
    std::cerr << message << '\n';
    return 1;
}

// The window "import data" over the database folder `database`.
int RunWindow(int argc, char** argv, const std::string& database) {
    std::error_code ec;
    const std::string folder = database.empty() ? ProgramPath() : database;
    if (!fs::is_directory(folder, ec)) return Fail("The database folder '" + folder + "' does not exist.");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kestrane ASCII Importer");
    TASCIIImportForm form(folder, TProgramFolders::Detect(ProgramPath(), UserDataPath()));
    // A logout closes the window as "exit" does, so "last.imd" is saved; a
    // run still going is stopped without a question no one would answer.
    OnTerminationSignals(form, [&form] { form.CloseWithoutAsking(); });
    form.show();
    return application.exec();
}

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return RunWindow(argc, argv, {});
    if (args.size() == 1 && !args[0].starts_with("--")) return RunWindow(argc, argv, args[0]);
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << Usage << "\n\n" << Help;
        return 0;
    }

    std::string definitionFile, presetName, input, table, database;
    bool haveInput = false, haveTable = false, replace = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (a == "--run") {
            if (!value(definitionFile)) return Fail(Usage);
        } else if (a == "--preset") {
            if (!value(presetName)) return Fail(Usage);
        } else if (a == "--input") {
            if (!value(input)) return Fail(Usage);
            haveInput = true;
        } else if (a == "--table") {
            if (!value(table)) return Fail(Usage);
            haveTable = true;
        } else if (a == "--database") {
            if (!value(database)) return Fail(Usage);
        } else if (a == "--replace") {
            replace = true;
        } else if (!a.starts_with("--") && database.empty()) {
            database = a;  // the orrery names its database folder alone
        } else {
            return Fail(Usage);
        }
    }
    if (definitionFile.empty() == presetName.empty()) return Fail(Usage);

    std::error_code ec;
    TImportRequest request;
    if (!presetName.empty()) {
        const TImportPreset* preset = FindImportPreset(presetName);
        if (!preset) {
            std::string names;
            for (const TImportPreset& p : ImportPresets()) names += "\n  " + p.Alias + "  (" + p.Name + ")";
            return Fail("There is no preset '" + presetName + "'. The presets are:" + names);
        }
        if (!haveInput) return Fail("--preset needs the element file: --input FILE");
        request.Definition = preset->Definition;
    } else {
        if (!fs::is_regular_file(definitionFile, ec))
            return Fail("The definition file '" + definitionFile + "' does not exist.");
        request.Definition = LoadImportDefinition(definitionFile);
    }
    if (haveTable) request.Definition.TableName = Trim(table);
    if (haveInput) {
        request.InputPath = input;
    } else {
        fs::path in(request.Definition.InputFile);
        request.InputPath =
            (in.is_relative() && !in.empty() ? fs::path(definitionFile).parent_path() / in : in).string();
    }
    request.Database = database.empty() ? ProgramPath() : database;
    if (!fs::is_directory(request.Database, ec))
        return Fail("The database folder '" + request.Database + "' does not exist.");
    request.ConfirmReplace = [replace](const std::string&) { return replace; };

    // Progress on a terminal only, a few times a second.
    if (::isatty(STDERR_FILENO)) {
        auto last = std::chrono::steady_clock::now();
        request.Progress = [last](const TImportCounters& n) mutable {
            if (n.Processed % 4096 != 0) return;
            auto now = std::chrono::steady_clock::now();
            if (now - last < std::chrono::milliseconds(200)) return;
            last = now;
            std::fprintf(stderr, "\r%lld lines processed, %lld ignored, %lld imported",
                         static_cast<long long>(n.Processed), static_cast<long long>(n.Ignored),
                         static_cast<long long>(n.Imported));
            std::fflush(stderr);
        };
    }

    TImportResult result = RunImport(request);
    if (request.Progress) std::fprintf(stderr, "\r\033[K");
    if (result.Outcome != TImportOutcome::Imported) return Fail(result.Message);
    std::cout << CounterLines(result.Counters);
    if (result.LimitReached) std::cerr << "elemimport: " << result.Message << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
