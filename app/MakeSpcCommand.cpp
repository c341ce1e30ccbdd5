/*
 * Turns command-line arguments into one spacecraft file and reports the result as an exit status.
 * ParseArguments only checks and collects: it opens no file and signals a bad argument by
 * throwing. RunMakeSpcCommand then reads the main input and lets its content, not its name, choose
 * between importing a trajectory and parsing a position table. Rules that depend on that choice
 * are therefore checked after the file is read. Both branches fill a TSpacecraftFileData, write
 * it, and print a summary once the write has returned.
 */
#include "app/MakeSpcCommand.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/PositionTable.h"
#include "foundation/FileBytes.h"
#include "foundation/NumberText.h"
#include "model/SpacecraftFile.h"
#include "model/TrajectoryImport.h"
#include "model/ValueRanges.h"

namespace kestrane {

namespace {

constexpr std::string_view kCommand = "--make-spc";
constexpr const char* kHeader = "Kestrane spacecraft trajectory";

constexpr const char* kUsage =
    "usage: orrery --make-spc TABLE OUT.spc --name NAME [--id N] [--equinox JD] [--launch TEXT]\n"
    "                         [--planet INDEX TABLE]...\n"
    "       orrery --make-spc TRAJECTORY OUT.spc [--name NAME] [--id N] [--launch TEXT]\n"
    "  TABLE   heliocentric ecliptic positions: a header line, then rows of\n"
    "          Julian Date, X, Y, Z in AU, separated by commas or blanks\n"
    "  TRAJECTORY\n"
    "          a JPL Horizons vector table (plain or CSV) or a CCSDS orbit ephemeris\n"
    "          message (OEM, text form), centred on the Sun, the solar-system\n"
    "          barycentre, the Earth or a planet, in an ICRF/EME2000, J2000 ecliptic\n"
    "          or B1950 frame; turned into heliocentric ecliptic J2000 positions on\n"
    "          dynamical time (TDB); the name defaults to the file's object name\n"
    "  --id N          spacecraft identifier (default 4000)\n"
    "  --equinox JD    equinox and ecliptic of the positions (default 2451545.0, J2000.0)\n"
    "  --launch TEXT   launch date text shown by the monitor window\n"
    "  --planet INDEX TABLE\n"
    "                  planetocentric positions near planet INDEX (0 Earth, 1 Mercury, ...\n"
    "                  8 Pluto), same table layout\n"
    "  --help          show this text\n";

// Not derived from Exception, so it needs its own handler, the one that adds the usage text and
// returns kMakeSpcUsageError.
struct TUsageError {
    std::string Message;
};

struct TMakeSpcArguments {
    std::string Table;
    std::string Output;
    TSpacecraftFileData Data;
    // Paths, indexed by planet number; an empty optional means that planet was not asked for. With
    // "--planet 8 far.csv", slot 8 holds "far.csv" and later fills PlanetTracks[8].
    std::array<std::optional<std::string>, 9> PlanetTables;
    bool Named = false;         // --name given
    bool EquinoxGiven = false;  // --equinox given
    bool Help = false;          // --help: show the usage and do nothing else
};

TMakeSpcArguments ParseArguments(const std::vector<std::string>& args) {
    if (args.empty() || args.front() != kCommand) throw TUsageError{"the first argument must be --make-spc"};
    TMakeSpcArguments parsed;
    parsed.Data.Header = kHeader;
    bool named = false;
    std::vector<std::string> positional;

    // Shared by the loop and the value lambda; it starts at 1 to pass over the command itself.
    std::size_t k = 1;
    // Advances k onto the option's value, so the loop's own ++k then moves past it. The next
    // argument is taken as it stands, even one starting with dashes: "--name --id" sets the name
    // to "--id". The returned reference points into args.
    const auto value = [&](std::string_view option) -> const std::string& {
        if (k + 1 >= args.size()) throw TUsageError{std::string(option) + " needs a value"};
        return args[++k];
    };
    for (; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Stops at once, so later arguments go unchecked and no input or output path is needed. A
        // mistake before --help is still reported, since arguments are handled left to right.
        if (arg == "--help") {
            parsed.Help = true;
            return parsed;
        } else if (arg == "--name") {
            parsed.Data.Name = value(arg);
            if (parsed.Data.Name.empty()) throw TUsageError{"--name needs a non-empty name"};
            named = true;
        } else if (arg == "--id") {
            const std::string& text = value(arg);
            try {
                parsed.Data.Id = StrToInt(text);
            } catch (const EConvertError&) {
                throw TUsageError{"--id needs an integer, not \"" + text + "\""};
            }
        } else if (arg == "--equinox") {
            const std::string& text = value(arg);
            const std::optional<Extended> jd = ParseReal(text);
            if (!jd || !IsMeaningfulJD(*jd))
                throw TUsageError{"--equinox needs a Julian Date from 0 to 4000000, not \"" + text + "\""};
            parsed.Data.Equinox = *jd;
            parsed.EquinoxGiven = true;
        } else if (arg == "--launch") {
            parsed.Data.LaunchDate = value(arg);
        } else if (arg == "--planet") {
            const std::string& indexText = value(arg);
            // Stays -1 when the text is no integer, so that case and an out-of-range number share
            // the error below.
            int index = -1;
            try {
                index = StrToInt(indexText);
            } catch (const EConvertError&) {
            }
            if (index < 0 || index > 8)
                throw TUsageError{"--planet needs a planet index 0 to 8, not \"" + indexText + "\""};
            // Second value of the same option: k has now moved two places, past both INDEX and
            // TABLE.
            const std::string& table = value("--planet " + indexText);
            // Only --planet refuses a repeat for the same index; for the other options that take a
            // value, the last one given wins.
            if (parsed.PlanetTables[static_cast<std::size_t>(index)]) {
                throw TUsageError{"--planet " + indexText + " is given twice"};
            }
            parsed.PlanetTables[static_cast<std::size_t>(index)] = table;
        } else if (arg.starts_with("--")) {
            throw TUsageError{"unknown option " + arg};
        } else {
            // Anything without a leading "--" lands here, a single-dash word included; order
            // decides its role, input first and output second.
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) throw TUsageError{"give one position table and one output file"};
    parsed.Named = named;
    parsed.Table = positional[0];
    parsed.Output = positional[1];
    return parsed;
}

}  // namespace

int RunMakeSpcCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TMakeSpcArguments parsed;
    try {
        parsed = ParseArguments(args);
    } catch (const TUsageError& e) {
        err << "orrery --make-spc: " << e.Message << "\n" << kUsage;
        return kMakeSpcUsageError;
    }
    if (parsed.Help) {
        out << kUsage;
        return kMakeSpcOk;
    }
    try {
        // Every table is read before anything is written, so a bad row leaves
        // no output file behind (and an existing one as it was).
        const std::vector<std::uint8_t> bytes = ReadFileBytes(parsed.Table);
        // A view into bytes, not a copy, so bytes must stay alive and unchanged while text is in
        // use.
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (IsTrajectoryText(text)) {
            // These options parse correctly but can be refused only now, once the content is known
            // to be a trajectory.
            if (parsed.EquinoxGiven ||
                std::ranges::any_of(parsed.PlanetTables, [](const auto& t) { return t.has_value(); })) {
                err << "orrery --make-spc: --equinox and --planet do not apply to a trajectory file: its positions are "
                       "turned to J2000 and its planetocentric track comes from its centre\n"
                    << kUsage;
                return kMakeSpcUsageError;
            }
            TSpacecraftFileData imported = ImportTrajectory(text, parsed.Table);
            // Copied even when the options were not given, so the defaults replace whatever the
            // import set. The name differs: it is replaced only if --name was used.
            imported.Id = parsed.Data.Id;
            imported.LaunchDate = parsed.Data.LaunchDate;
            if (parsed.Named) imported.Name = parsed.Data.Name;
            WriteSpacecraftFile(parsed.Output, imported);
            out << "Wrote " << parsed.Output << ": \"" << imported.Name << "\", " << imported.Track.Points.size()
                << " positions from JD " << FormatGeneral(imported.Track.Start) << " to JD "
                << FormatGeneral(imported.Track.End) << " (TDB), heliocentric ecliptic J2000\n";
            return kMakeSpcOk;
        }
        // Checked after the trajectory branch has returned, because a plain table supplies no name
        // of its own.
        if (!parsed.Named) {
            err << "orrery --make-spc: --name is required\n" << kUsage;
            return kMakeSpcUsageError;
        }
        // Parses the text already in memory; the path is passed along with it. Planet tables are
        // opened only in the loop below.
        parsed.Data.Track = ParsePositionTable(text, parsed.Table);
        for (std::size_t planet = 0; planet < parsed.PlanetTables.size(); ++planet) {
            if (parsed.PlanetTables[planet])
                parsed.Data.PlanetTracks[planet] = ReadPositionTable(*parsed.PlanetTables[planet]);
        }
        WriteSpacecraftFile(parsed.Output, parsed.Data);
    } catch (const Exception& e) {
        err << "orrery --make-spc: " << e.what() << "\n";
        return kMakeSpcFailed;
    }
    const TTrackData& track = parsed.Data.Track;
    out << "Wrote " << parsed.Output << ": \"" << parsed.Data.Name << "\", " << track.Points.size()
        << " positions from JD " << FormatGeneral(track.Start) << " to JD " << FormatGeneral(track.End);
    // Lists only the requested planets, in index order rather than command-line order, for example
    // "; planet 1: 40 positions".
    for (std::size_t planet = 0; planet < parsed.PlanetTables.size(); ++planet) {
        if (parsed.PlanetTables[planet]) {
            out << "; planet " << planet << ": " << parsed.Data.PlanetTracks[planet].Points.size() << " positions";
        }
    }
    out << "\n";
    return kMakeSpcOk;
}

}  // namespace kestrane
