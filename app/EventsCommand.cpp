/*
 * Runs a search for events from the command line and writes what it finds as CSV. RunEventsCommand
 * reads the arguments in one pass into plain values, loads the document if one is named, and then
 * turns the body names into bodies; this has to wait for the load, because the minor bodies come
 * from the loaded scene. The finished request is checked before FindEvents gets it. Both types of
 * usage error end as one line on err and the usage status.
 */
#include "app/EventsCommand.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/CommandExitCodes.h"
#include "app/DocumentCommands.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"
#include "events/EventDate.h"
#include "events/EventsCsv.h"
#include "foundation/DatesAndTimes.h"
#include "foundation/Errors.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

class EEventsUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits at commas, trims spaces and drops empty items. For "sun, node" (9 characters) the first
// comma is at 3 and gives "sun"; from 4 there is no further comma, so min() ends the item at 9 and
// gives "node"; start becomes 10 and the loop stops.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string item = text.substr(start, comma - start);
        // For an item of spaces alone, find_first_not_of returns npos and the whole item is
        // erased. On the empty string the next line gets npos + 1, which wraps to 0, so erase(0)
        // does nothing.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) items.push_back(item);
        start = comma + 1;
    }
    return items;
}

// A date of the search (events/EventDate.h); the option names a wrong one.
Extended ParseOptionDate(const std::string& option, const std::string& text) {
    try {
        return ParseEventDate(text);
    } catch (const Exception& e) {
        throw EEventsUsage(option + ": " + e.what());
    }
}

std::vector<TEventBody> SceneMinorBodies(const TSolarSystem& engine) {
    std::vector<TEventBody> bodies;
    for (const auto& body : engine.AsteroidsList) bodies.push_back(MinorBody(body->Name, body->Elements));
    return bodies;
}

}  // namespace

bool IsEventsCommandLine(const std::vector<std::string>& args) {
    // Looks at every position, since a document name or other options may stand before --events.
    return std::find(args.begin(), args.end(), "--events") != args.end();
}

int RunEventsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        TDocumentOptions document;
        std::optional<Extended> from, to;
        std::vector<std::string> bodyNames, kindNames;
        bool apparent = false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& option = args[i];
            // Steps i onto the value so that the loop does not read it again as an option. The
            // reference named option stays bound to the option's own word, so messages still name
            // it after the step.
            auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw EEventsUsage(option + " needs a value");
                return args[++i];
            };
            if (option == "--events") continue;
            if (option == "--from") {
                from = ParseOptionDate(option, value());
            } else if (option == "--to") {
                to = ParseOptionDate(option, value());
            } else if (option == "--bodies") {
                bodyNames = SplitList(value());
            } else if (option == "--kinds") {
                kindNames = SplitList(value());
            } else if (option == "--apparent") {
                apparent = true;
            } else if (option.rfind("--", 0) != 0 && !document.Document) {
                // The first word without "--" is the document. A second one falls through to the
                // error below, as do --scene and --save, which this command does not take.
                document.Document = option;
            } else {
                throw EEventsUsage("--events: unknown option " + option + " (see --help)");
            }
        }
        if (!from || !to) throw EEventsUsage("--events needs --from DATE and --to DATE");

        TSolarSystem engine;
        TDocumentSession session;
        if (LoadDocumentOption(document, engine, ProgramSpacecraftFolders(), session, err) != 0) return kHeadlessFailed;

        TEventRequest request;
        request.FromJD = *from;
        request.ToJD = *to;
        request.Apparent = apparent;
        request.UniversalTime = true;
        const std::vector<TEventBody> minorBodies = SceneMinorBodies(engine);
        // A list such as "," holds no names after SplitList, so it counts as not given and the
        // default bodies are used. The kinds below work the same way.
        if (bodyNames.empty()) {
            request.Bodies = AllPlanetBodies();
        } else {
            for (const std::string& name : bodyNames) {
                const auto body = FindEventBody(name, minorBodies);
                if (!body) throw EEventsUsage("--bodies: no planet, Moon or minor body of the scene named " + name);
                request.Bodies.push_back(*body);
            }
        }
        if (kindNames.empty()) {
            request.Groups.assign(std::begin(AllEventGroups), std::end(AllEventGroups));
        } else {
            for (const std::string& name : kindNames) {
                // Only the typed name is put into lower case, so the match relies on
                // EventGroupName giving lower-case words.
                const auto group = std::find_if(std::begin(AllEventGroups), std::end(AllEventGroups),
                                                [&](TEventGroup g) { return LowerCase(name) == EventGroupName(g); });
                if (group == std::end(AllEventGroups))
                    throw EEventsUsage("--kinds: use sun, elongation, conjunction, approach, apsis or node, not " +
                                       name);
                request.Groups.push_back(*group);
            }
        }
        // An empty text means the request can be searched; any other text is the reason shown to
        // the user.
        const std::string problem = EventRequestProblem(request);
        if (!problem.empty()) throw EEventsUsage("--events: " + problem);
        TSearchControl control;
        control.Run = RunOnSharedPool;
        WriteEventsCsv(FindEvents(request, TTheoryPositionSource(), control), out);
        return kHeadlessOk;
    } catch (const EDocumentUsageError& e) {
        err << "orrery: " << e.what() << '\n';
        return kHeadlessUsageError;
    } catch (const EEventsUsage& e) {
        err << "orrery: " << e.what() << '\n';
        return kHeadlessUsageError;
    }
}

}  // namespace kestrane
