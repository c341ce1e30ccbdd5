// The finder's requests, its bodies beyond the planets, its span ends and its
// cancel.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "ephemeris/Elements.h"
#include "events/EventFinder.h"
#include "foundation/Constants.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {
namespace {

// Gives a request that EventRequestProblem accepts when the span is in range: two different
// bodies, Mars (index 3) and Jupiter (index 4), and one group. The refusal cases below each spoil
// one thing in it.
TEventRequest PlanetRequest(Extended from, Extended to) {
    TEventRequest r;
    r.Bodies = {PlanetBody(3), PlanetBody(4)};
    r.Groups = {TEventGroup::Sun};
    r.FromJD = from;
    r.ToJD = to;
    return r;
}

TEST(EventFinder, RequestsThatCannotBeSearchedSayWhy) {
    // The braces list day, month, year, so {1, 9, 2020} further down is 1 September.
    const Extended j2020 = DateRecToJD({1, 1, 2020});
    struct TCase {
        const char* Name;
        TEventRequest Request;
        const char* Words;
    };
    TEventRequest noBodies = PlanetRequest(j2020, j2020 + 10);
    noBodies.Bodies.clear();
    TEventRequest noGroups = PlanetRequest(j2020, j2020 + 10);
    noGroups.Groups.clear();
    TEventRequest twice = PlanetRequest(j2020, j2020 + 10);
    twice.Bodies.push_back(PlanetBody(3));
    // Each request breaks one rule only, so the words found must come from that rule.
    const TCase cases[] = {
        {"no bodies", noBodies, "at least one body"},
        {"no kinds", noGroups, "at least one kind"},
        {"empty span", PlanetRequest(j2020, j2020), "empty"},
        {"end before start", PlanetRequest(j2020, j2020 - 1), "before its start"},
        {"before the theories", PlanetRequest(DateRecToJD({1, 1, -2000}), j2020), "1350 BC"},
        {"after the theories", PlanetRequest(j2020, DateRecToJD({1, 1, 3001})), "AD 3000"},
        {"a body twice", twice, "twice"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Matching a few key words leaves the rest of a message free to change; the whole text is
        // printed on a mismatch.
        EXPECT_NE(EventRequestProblem(c.Request).find(c.Words), std::string::npos) << EventRequestProblem(c.Request);
        // FindEvents has to refuse the same request itself, for callers that did not ask
        // EventRequestProblem first.
        EXPECT_THROW(FindEvents(c.Request, TTheoryPositionSource()), std::invalid_argument);
    }
    // An empty text means that the request can be searched.
    EXPECT_EQ(EventRequestProblem(PlanetRequest(j2020, j2020 + 10)), "");
}

TEST(EventFinder, EventsOnBothSidesOfAPieceBoundaryAreFoundOnce) {
    // A span long enough for several pieces: every opposition of Jupiter once, a year apart.
    const Extended from = DateRecToJD({1, 1, 1900}), to = DateRecToJD({1, 1, 2100});
    TEventRequest r = PlanetRequest(from, to);
    r.Bodies = {PlanetBody(1), PlanetBody(4)};  // Mercury makes the step short
    const std::vector<TEvent> events = FindEvents(r, TTheoryPositionSource());
    Extended last = 0;
    int oppositions = 0;
    for (const TEvent& e : events) {
        if (e.First != "Jupiter" || e.Kind != TEventKind::Opposition) continue;
        // 0 stands for no opposition so far; Julian dates in this span are above 2.4 million.
        if (last != 0) {
            // An opposition reported twice at a boundary would give a gap near 0, a lost one a gap
            // near 798 days; both fall outside 398.9 plus or minus 5.
            EXPECT_NEAR(e.JD - last, 398.9, 5);
        }
        last = e.JD;
        ++oppositions;
    }
    // The span's 73,049 days divided by 398.9 give 183.1. The count also catches a loss at either
    // end of the span, which leaves no odd gap.
    EXPECT_EQ(oppositions, 183);
}

TEST(EventFinder, MoonAndMinorBodies) {
    // A minor body on Mars's mean orbit of J2000.0 (elements in the ecliptic of
    // J2000.0, as the catalogue's) meets the Sun's opposite point within a day of
    // Mars; the Moon is full and new in turn, 29.5 days apart, and its perigees lie
    // between 356,000 and 371,000 km.
    const TOrbitalElements marsLike = PlanetMeanElements(3, 1, EpochJ2000);
    TEventRequest r;
    r.Bodies = {PlanetBody(3), MoonBody(), MinorBody("Mars-like", marsLike)};
    r.Groups = {TEventGroup::Sun, TEventGroup::Apsis};
    r.FromJD = DateRecToJD({1, 9, 2020});
    r.ToJD = DateRecToJD({1, 12, 2020});
    const std::vector<TEvent> events = FindEvents(r, TTheoryPositionSource());
    Extended mars = 0, marsLikeJD = 0, lastPhase = 0;
    TEventKind lastKind = TEventKind::Perigee;
    int perigees = 0;
    for (const TEvent& e : events) {
        if (e.Kind == TEventKind::Opposition && e.First == "Mars") mars = e.JD;
        if (e.Kind == TEventKind::Opposition && e.First == "Mars-like") marsLikeJD = e.JD;
        // For the Moon, an opposition to the Sun is full moon and a conjunction is new moon.
        if (e.First == "Moon" && (e.Kind == TEventKind::Opposition || e.Kind == TEventKind::Conjunction)) {
            if (lastPhase != 0) {
                // A skipped phase would put two of the same kind in a row.
                EXPECT_NE(e.Kind, lastKind);
                // The Moon's uneven speed shifts the interval around its mean of 14.77 days, hence
                // the wide tolerance.
                EXPECT_NEAR(e.JD - lastPhase, 29.53 / 2, 1.5);
            }
            lastPhase = e.JD;
            lastKind = e.Kind;
        }
        if (e.Kind == TEventKind::Perigee) {
            ++perigees;
            EXPECT_GT(e.Value, 356000);
            EXPECT_LT(e.Value, 371000);
        }
    }
    // Without this stop, two missing oppositions would leave both dates at 0 and the comparison
    // below would pass.
    ASSERT_NE(mars, 0);
    EXPECT_NEAR(marsLikeJD, mars, 1);
    // The span is 91 days and perigees come about 27.5 days apart, which leaves room for three.
    EXPECT_EQ(perigees, 3);
}

TEST(EventFinder, ACancelledSearchStopsAndProgressReachesTheEnd) {
    const TEventRequest r = PlanetRequest(DateRecToJD({1, 1, 2000}), DateRecToJD({1, 1, 2010}));
    // Raised before the search starts, so the result does not depend on timing. The control holds
    // only a pointer, so the flag must outlive the search.
    std::atomic<bool> cancel{true};
    TSearchControl stopped;
    stopped.Cancel = &cancel;
    EXPECT_TRUE(FindEvents(r, TTheoryPositionSource(), stopped).empty());

    double last = 0;
    TSearchControl watched;
    // The share may repeat but must not fall.
    watched.Progress = [&](double share) {
        EXPECT_GE(share, last);
        last = share;
    };
    EXPECT_FALSE(FindEvents(r, TTheoryPositionSource(), watched).empty());
    // Had Progress not been called, last would still be 0.
    EXPECT_DOUBLE_EQ(last, 1.0);
}

}  // namespace
}  // namespace kestrane
