// The finder against published almanac times. Almanacs give these events in
// UT for the apparent places (light time and aberration included); the
// theories take the date as Terrestrial Time, so a published UT is compared
// as UT + Delta T, with Delta T from the IERS (64.5 s in 2003, 69 s in
// 2018-2025). The apparent search reproduces the published times; the
// geometric search (the picture's positions) differs by the light-time
// effect measured in the second group.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "events/EventFinder.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {
namespace {

constexpr Extended kSecondsPerDay = 86400;

struct TPublished {
    const char* Source;
    TEventKind Kind;
    int Body;  // planet index
    TDateRec UT;
    Extended DeltaT;     // seconds, TT - UT
    Extended Tolerance;  // seconds
};

// The published moment, as the theories take it (TT).
Extended PublishedJD(const TPublished& p) {
    return DateRecToJD(p.UT) + p.DeltaT / kSecondsPerDay;
}

std::vector<TEvent> EventsAround(int body, TEventGroup group, Extended jd, bool apparent) {
    TEventRequest request;
    request.Bodies = {PlanetBody(body)};
    request.Groups = {group};
    request.FromJD = jd - 20;
    request.ToJD = jd + 20;
    request.Apparent = apparent;
    return FindEvents(request, TTheoryPositionSource());
}

const TEvent* Nearest(const std::vector<TEvent>& events, TEventKind kind, Extended jd) {
    const TEvent* best = nullptr;
    for (const TEvent& e : events) {
        if (e.Kind == kind && (best == nullptr || std::fabs(e.JD - jd) < std::fabs(best->JD - jd))) best = &e;
    }
    return best;
}

TEventGroup GroupOf(TEventKind kind) {
    return kind == TEventKind::Perihelion ? TEventGroup::Apsis : TEventGroup::Sun;
}

const TPublished kPublished[] = {
    // F. Espenak, "Earth at Perihelion and Aphelion: 2001 to 2100" (astropixels.com), as
    // tabulated by Astrodienst's Astrowiki, "Aphelion"; UT to the minute.
    {"Espenak 2020", TEventKind::Perihelion, 0, {5, 1, 2020, 7, 48, 0, 0}, 69, 60},
    {"Espenak 2021", TEventKind::Perihelion, 0, {2, 1, 2021, 13, 51, 0, 0}, 69, 60},
    {"Espenak 2022", TEventKind::Perihelion, 0, {4, 1, 2022, 6, 55, 0, 0}, 69, 60},
    {"Espenak 2023", TEventKind::Perihelion, 0, {4, 1, 2023, 16, 17, 0, 0}, 69, 60},
    {"Espenak 2024", TEventKind::Perihelion, 0, {3, 1, 2024, 0, 39, 0, 0}, 69, 60},
    {"Espenak 2025", TEventKind::Perihelion, 0, {4, 1, 2025, 13, 28, 0, 0}, 69, 60},
    // SEDS, "Mars 2003" (spider.seds.org/spider/Mars/mars2003.html): 17:58:49 UT.
    {"SEDS Mars 2003", TEventKind::Opposition, 3, {28, 8, 2003, 17, 58, 49, 0}, 64.5L, 60},
    // EarthSky, "Brightest Mars in 15 years" (2018): "around 5 UTC" on July 27.
    {"EarthSky Mars 2018", TEventKind::Opposition, 3, {27, 7, 2018, 5, 0, 0, 0}, 69, 30 * 60},
    // Svbony, "December 8 - Mars" (2022): 13:42 Beijing time (UT + 8 h).
    {"Mars 2022", TEventKind::Opposition, 3, {8, 12, 2022, 5, 42, 0, 0}, 69, 60},
    // J. L. Hunt, "2022, January 8: Venus at Inferior Conjunction" (whenthecurveslineup.com):
    // 6:48 p.m. CST on January 8, 00:48 UT on January 9.
    {"Hunt Venus 2022", TEventKind::InferiorConjunction, 2, {9, 1, 2022, 0, 48, 0, 0}, 69, 60},
};

TEST(PublishedEvents, ApparentTimesAgreeWithAlmanacs) {
    for (const TPublished& p : kPublished) {
        SCOPED_TRACE(p.Source);
        const Extended jd = PublishedJD(p);
        const std::vector<TEvent> events = EventsAround(p.Body, GroupOf(p.Kind), jd, true);
        const TEvent* found = Nearest(events, p.Kind, jd);
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR((found->JD - jd) * kSecondsPerDay, 0, p.Tolerance);
    }
}

TEST(PublishedEvents, GreatConjunctionOf2020AndVenusOf2020) {
    // Jupiter 0.1 degree south of Saturn on 2020 December 21 (winstars.net, "Great
    // conjunction 2020"); Venus half a degree north of the Sun's centre at its inferior
    // conjunction of 2020 June 3 (BBC Sky at Night Magazine, June 2020). Times in UT.
    TEventRequest request;
    request.UniversalTime = true;
    request.Bodies = {PlanetBody(2), PlanetBody(4), PlanetBody(5)};
    request.Groups = {TEventGroup::Sun, TEventGroup::Conjunction};
    request.FromJD = DateRecToJD({1, 1, 2020});
    request.ToJD = DateRecToJD({31, 12, 2020});
    request.Apparent = true;
    const std::vector<TEvent> events = FindEvents(request, TTheoryPositionSource());
    const TEvent* great = Nearest(events, TEventKind::PairConjunction, DateRecToJD({21, 12, 2020}));
    ASSERT_NE(great, nullptr);
    EXPECT_EQ(great->First, "Jupiter");
    EXPECT_EQ(great->Second, "Saturn");
    const TDateRec day = JDToDateRec(0, great->JD);
    EXPECT_EQ(day.Day, 21);
    EXPECT_NEAR(great->Value, 0.1, 0.005);
    // "At 11:50 PM", Indian time, 18:20 UT: the conjunction in longitude as announced in
    // India (onenewspage.com, "Jupiter and Saturn to be close in 'The Great Conjunction'
    // on December 21", 2 December 2020); in right ascension it came at 13:30 UT.
    EXPECT_NEAR(static_cast<double>((great->JD - DateRecToJD({21, 12, 2020, 18, 20, 0, 0})) * kSecondsPerDay), 0, 60);
    const TEvent* venus = Nearest(events, TEventKind::InferiorConjunction, DateRecToJD({3, 6, 2020, 12}));
    ASSERT_NE(venus, nullptr);
    EXPECT_EQ(JDToDateRec(0, venus->JD).Day, 3);
    EXPECT_NEAR(venus->Value, 0.5, 0.03);
}

// Some publications give the geometric moment, when the planets'
// heliocentric longitudes are equal, without the light time and aberration
// of the seen one (here 7 minutes earlier), and some give it in dynamical
// time (TD, the theories' time, UT + 69 s in 2020) labelled UT.
TEST(PublishedEvents, GeometricOppositionsAgreeWithTheGeometricSearch) {
    const TPublished published[] = {
        // Star Walk, "Mars in Its Best Apparition Until 2035" (October 2020): "October 13,
        // 2020, at 7:18 p.m. EDT (23:18 GMT)".
        {"Star Walk Mars 2020", TEventKind::Opposition, 3, {13, 10, 2020, 23, 18, 0, 0}, 69, 60},
        // AstroBackyard, "Mars Opposition 2020: Best Time to See the Red Planet"
        // (astrobackyard.com/mars-opposition-2020): "2320 UT on October 13, 2020", the
        // same moment in TD.
        {"AstroBackyard Mars 2020", TEventKind::Opposition, 3, {13, 10, 2020, 23, 20, 0, 0}, 0, 60},
    };
    for (const TPublished& p : published) {
        SCOPED_TRACE(p.Source);
        const Extended jd = PublishedJD(p);
        const std::vector<TEvent> geometricEvents = EventsAround(p.Body, GroupOf(p.Kind), jd, false);
        const std::vector<TEvent> seenEvents = EventsAround(p.Body, GroupOf(p.Kind), jd, true);
        const TEvent* geometric = Nearest(geometricEvents, p.Kind, jd);
        ASSERT_NE(geometric, nullptr);
        EXPECT_NEAR((geometric->JD - jd) * kSecondsPerDay, 0, p.Tolerance);
        const TEvent* seen = Nearest(seenEvents, p.Kind, jd);
        ASSERT_NE(seen, nullptr);
        EXPECT_NEAR((seen->JD - geometric->JD) * 1440, 7, 0.5);
    }
}

// The geometric events (the picture's positions) precede or follow the seen
// ones by the light-time effect; these bounds are the figures the README gives.
TEST(PublishedEvents, LightTimeShiftsGeometricEventsByMinutes) {
    struct TCase {
        const char* Name;
        int Body;
        TEventGroup Group;
        TEventKind Kind;
        TDateRec Near;
        Extended MinMinutes, MaxMinutes;
    };
    const TCase cases[] = {
        {"Mars 2003", 3, TEventGroup::Sun, TEventKind::Opposition, {28, 8, 2003}, 6, 9},
        {"Venus 2022", 2, TEventGroup::Sun, TEventKind::InferiorConjunction, {9, 1, 2022}, 5, 7},
        {"Jupiter 2022", 4, TEventGroup::Sun, TEventKind::Opposition, {26, 9, 2022}, 8, 14},
        {"Neptune 2022", 7, TEventGroup::Sun, TEventKind::Opposition, {16, 9, 2022}, 8, 20},
        {"Earth 2022", 0, TEventGroup::Apsis, TEventKind::Perihelion, {4, 1, 2022}, 0, 0.01L},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Extended jd = DateRecToJD(c.Near);
        const std::vector<TEvent> geometricEvents = EventsAround(c.Body, c.Group, jd, false);
        const std::vector<TEvent> seenEvents = EventsAround(c.Body, c.Group, jd, true);
        const TEvent* geometric = Nearest(geometricEvents, c.Kind, jd);
        const TEvent* seen = Nearest(seenEvents, c.Kind, jd);
        ASSERT_NE(geometric, nullptr);
        ASSERT_NE(seen, nullptr);
        const Extended minutes = std::fabs(seen->JD - geometric->JD) * 1440;
        EXPECT_GE(minutes, c.MinMinutes);
        EXPECT_LE(minutes, c.MaxMinutes);
    }
}

}  // namespace
}  // namespace kestrane
