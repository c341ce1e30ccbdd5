/*
 * Turns nine embedded series texts and one text of shared arguments into tables that callers reach
 * by library body number. The two public functions go through one cached object, so whichever is
 * called first pays for parsing everything, and a failure in one text withholds all nine tables.
 * The order of the file list ties each text to its body number.
 */
#include "ephemeris/plan404/BodySeries.h"

#include <array>
#include <string>
#include <string_view>

#include "ephemeris/plan404/DataText.h"

// Texts of ephemeris/data/planets/*.txt, embedded at build time.
extern const char kxPlanetSeriesArguments[];
extern const char kxPlanetSeriesMercury[];
extern const char kxPlanetSeriesVenus[];
extern const char kxPlanetSeriesEmb[];
extern const char kxPlanetSeriesMars[];
extern const char kxPlanetSeriesJupiter[];
extern const char kxPlanetSeriesSaturn[];
extern const char kxPlanetSeriesUranus[];
extern const char kxPlanetSeriesNeptune[];
extern const char kxPlanetSeriesPluto[];

namespace kestrane {

namespace {

struct TBodyFile {
    const char* Text;
    std::string_view Body;  // the file's "body:" value
    // Compared with the kind parsed from the text, so a new entry must state both body and kind
    // correctly.
    TSeriesKind Kind;
};

// In library body order 1..9.
const std::array<TBodyFile, 9> BodyFiles = {{
    {kxPlanetSeriesMercury, "mercury", TSeriesKind::Planet},
    {kxPlanetSeriesVenus, "venus", TSeriesKind::Planet},
    {kxPlanetSeriesEmb, "emb", TSeriesKind::Emb},
    {kxPlanetSeriesMars, "mars", TSeriesKind::Planet},
    {kxPlanetSeriesJupiter, "jupiter", TSeriesKind::Planet},
    {kxPlanetSeriesSaturn, "saturn", TSeriesKind::Planet},
    {kxPlanetSeriesUranus, "uranus", TSeriesKind::Planet},
    {kxPlanetSeriesNeptune, "neptune", TSeriesKind::Planet},
    {kxPlanetSeriesPluto, "pluto", TSeriesKind::Planet},
}};

struct TLoadedSeries {
    TFundamentalArguments Arguments;
    // Index is body number minus FirstLibraryBody, the same order as BodyFiles.
    std::array<TSeriesTable, 9> Tables;
};

TLoadedSeries LoadSeries() {
    TLoadedSeries loaded;
    loaded.Arguments = ParseFundamentalArguments(kxPlanetSeriesArguments, "planets/arguments.txt");
    for (std::size_t i = 0; i < BodyFiles.size(); ++i) {
        const TBodyFile& file = BodyFiles[i];
        // Only a label for error messages, such as "planets/emb.txt" for body 3; no file is opened
        // here.
        const std::string source = "planets/" + std::string(file.Body) + ".txt";
        TSeriesTable table = ParseSeriesTable(file.Text, source);
        // A file swapped for another body would still parse; catch it here.
        if (table.Body != file.Body || table.Kind != file.Kind)
            throw ESeriesTableError(
                DataErrorText(source, 0, "holds body \"" + table.Body + "\" or a kind other than expected"));
        // Needs the arguments parsed above, hence their place before the loop.
        CheckArgumentsDefined(table, loaded.Arguments, source);
        loaded.Tables[i] = std::move(table);
    }
    return loaded;
}

const TLoadedSeries& Loaded() {
    // Function-local static: initialised once, safely under concurrent first
    // calls; after a throw the next call tries again (and reports again).
    static const TLoadedSeries loaded = LoadSeries();
    return loaded;
}

}  // namespace

const TSeriesTable* BodySeries(std::int32_t body) {
    // Tested before Loaded(), so a number out of range returns nullptr without starting the parse
    // or throwing.
    if (body < FirstLibraryBody || body > LastLibraryBody) return nullptr;
    // Body 3 gives index 2, the "emb" table. The pointer refers into the static object, so callers
    // must not delete it.
    return &Loaded().Tables[static_cast<std::size_t>(body - FirstLibraryBody)];
}

const TFundamentalArguments& BodySeriesArguments() {
    return Loaded().Arguments;
}

}  // namespace kestrane
