#pragma once
// The event finder: for a span of dates and chosen bodies, the moments of
// oppositions and conjunctions with the Sun, greatest elongations of Mercury
// and Venus, conjunctions of two bodies in geocentric ecliptic longitude,
// closest approaches, perihelia and aphelia, and node crossings.
//
// Given:     bodies (planets, the Moon, minor bodies), the groups of events,
//            the span [FromJD, ToJD] of Julian Dates as the theories take them,
//            and a position source (events/PositionSource.h).
// Returned:  the events in time order, each refined to 0.1 s: geocentric
//            events from the geometric positions (no light time or
//            aberration), in the ecliptic and equinox of date.
// Notes:     the span is sampled at a step of 1/16 of the shortest time scale
//            of the chosen bodies and the Earth (events/EventBody.h; Mercury:
//            3.5 days, the Moon: 1.7 days); every crossing and turning point between two
//            samples is then found by TSampledFunction, which also finds
//            crossings hidden behind a turn (a planet's retrograde loop).
//            The Moon's apsides and nodes are geocentric (perigee, apogee).

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventBody.h"
#include "events/PositionSource.h"

namespace kestrane {

enum class TEventKind {
    Conjunction,          // with the Sun: geocentric longitudes equal
    Opposition,           // with the Sun: longitudes 180 degrees apart
    InferiorConjunction,  // Mercury or Venus between the Earth and the Sun
    SuperiorConjunction,  // Mercury or Venus beyond the Sun
    GreatestElongationEast,
    GreatestElongationWest,
    PairConjunction,  // two bodies at the same geocentric longitude
    ClosestApproach,  // least distance of two bodies
    Perihelion,
    Aphelion,
    Perigee,  // the Moon
    Apogee,
    AscendingNode,
    DescendingNode,
};

// The groups the user chooses from.
enum class TEventGroup { Sun, Elongation, Conjunction, Approach, Apsis, Node };
inline constexpr TEventGroup AllEventGroups[] = {TEventGroup::Sun,         TEventGroup::Elongation,
                                                 TEventGroup::Conjunction, TEventGroup::Approach,
                                                 TEventGroup::Apsis,       TEventGroup::Node};

struct TEvent {
    Extended JD = 0;
    TEventKind Kind = TEventKind::Conjunction;
    std::string First;   // the body
    std::string Second;  // the other body of a pair ("Sun" for the Sun's events), else empty
    // Angular separation from the Sun or of the pair, elongation, longitude
    // of the node (degrees); distance (AU; the Moon's perigee and apogee km).
    Extended Value = 0;
};

// "opposition", "greatest elongation E", "closest approach", ...
std::string_view EventKindText(TEventKind kind);
// "deg", "AU" or "km".
std::string_view EventValueUnit(TEventKind kind);
// The word of a group on the command line and in the window: "sun",
// "elongation", "conjunction", "approach", "apsis", "node".
std::string_view EventGroupName(TEventGroup group);
// The caption of a group in the window.
std::string_view EventGroupCaption(TEventGroup group);

struct TEventRequest {
    std::vector<TEventBody> Bodies;
    std::vector<TEventGroup> Groups;
    Extended FromJD = 0;
    Extended ToJD = 0;
    // The directions of the Sun's events, elongations and conjunctions as
    // seen: each body where it was when its light left it (light time,
    // iterated) and displaced by the annual aberration of the Earth's
    // velocity, as almanacs give these events. Off: the geometric positions of
    // the picture. Distances, apsides and nodes are geometric either way.
    bool Apparent = false;
    // The span and the events' times in UT, as users type and read dates,
    // rather than in TT, the time of the theories: Delta T is added to the
    // span and taken from every event found.
    bool UniversalTime = false;
};

// Why the request cannot be searched ("" when it can): no bodies or groups,
// an empty span, an end before the start, dates outside EventsMinJD ..
// EventsMaxJD, a body given twice.
std::string EventRequestProblem(const TEventRequest& request);

// Runs task(0) .. task(count - 1), possibly at once on several threads.
using TRunTasks = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

struct TSearchControl {
    // Where the work runs; on the calling thread alone when not given.
    TRunTasks Run;
    // Polled between pieces of work; a search that sees it set returns what it has found.
    const std::atomic<bool>* Cancel = nullptr;
    // Told the share of the work done (0 .. 1), from any thread of Run.
    std::function<void(double)> Progress;
};

// The events of the request in time order; EventRequestProblem must be empty
// (std::invalid_argument otherwise).
std::vector<TEvent> FindEvents(const TEventRequest& request, const TPositionSource& source,
                               const TSearchControl& control = {});

}  // namespace kestrane
