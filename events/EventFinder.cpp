/*
 * Turns a request into a list of scalar functions of time, one for each body or pair and group of
 * events, and reports their crossings and turning points as events. The span is cut into pieces;
 * for each piece the heliocentric positions of the bodies are sampled first, then every task
 * searches its own function over those shared samples and computes fresh positions to refine what
 * it finds. Sampling must be complete before the tasks start. FindEvents checks the request and
 * converts between UT and TT around the search, which itself works in one time scale.
 */
#include "events/EventFinder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "ephemeris/DeltaT.h"
#include "ephemeris/Moon.h"
#include "events/SampledSearch.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

constexpr Extended kStepsPerTimeScale = 16;
// No step is finer than a quarter hour (a sungrazing comet would ask for less).
constexpr Extended kFinestStep = 0.25L / 24;
// The Earth's year, the time scale of every geocentric direction.
constexpr Extended kEarthYear = 365.25636L;
// Samples per piece of the span: the positions of one piece are kept at once.
constexpr std::size_t kPieceSamples = 4096;
// Each body's samples are split into this many jobs, so that a few bodies can still occupy several
// threads.
constexpr std::size_t kSampleBlocks = 8;
// Marks a task without a second body; it must be tested before B is used as an index.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The result is signed, so differences of two longitudes can jump by 360 degrees; the measures
// leave them unwrapped and their tasks are marked Periodic instead.
Extended Longitude(const TVector3& v) {
    return RadToDeg(ArcTan2(v.Y, v.X));
}

Extended Dot(const TVector3& a, const TVector3& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// The angle between two directions, degrees (exact also for small angles).
Extended AngleBetween(const TVector3& a, const TVector3& b) {
    // The cross product's length and the dot product both carry the factor |a||b|, which cancels
    // in the arctangent, so the vectors need not be unit vectors.
    const TVector3 cross{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    return RadToDeg(ArcTan2(VectorLength(cross), Dot(a, b)));
}

// The speed of light, AU per day.
constexpr Extended kLightAUPerDay = 173.1446326846693L;
// Half the span of the difference that gives the Earth's velocity, days.
constexpr Extended kVelocityStep = 0.01L;

// The positions one measure needs: the bodies A and B, the Earth and the Sun,
// heliocentric (the Sun at the origin, unless seen with aberration).
struct TPositions {
    // Only SeenAt assigns Sun; the geometric measures rely on a default TVector3 being the origin.
    TVector3 A, B, Earth, Sun;
};

using TMeasure = Extended (*)(const TPositions&);

// Zero at conjunction and 180 at opposition. Longitudes of 170 and -170 give 340, which stands for
// -20, so whoever needs the sign must wrap it first.
Extended SunLongitudeOffset(const TPositions& p) {
    return Longitude(VectorSub(p.A, p.Earth)) - Longitude(VectorSub(p.Sun, p.Earth));
}
// Unsigned, hence east and west of the Sun look alike here; SearchTask takes the side from
// SunLongitudeOffset.
Extended SunElongation(const TPositions& p) {
    return AngleBetween(VectorSub(p.A, p.Earth), VectorSub(p.Sun, p.Earth));
}
Extended PairLongitudeOffset(const TPositions& p) {
    return Longitude(VectorSub(p.A, p.Earth)) - Longitude(VectorSub(p.B, p.Earth));
}
Extended PairSeparation(const TPositions& p) {
    return AngleBetween(VectorSub(p.A, p.Earth), VectorSub(p.B, p.Earth));
}
Extended PairDistance(const TPositions& p) {
    return VectorLength(VectorSub(p.A, p.B));
}
Extended HeliocentricDistance(const TPositions& p) {
    return VectorLength(p.A);
}
Extended GeocentricDistance(const TPositions& p) {
    return VectorLength(VectorSub(p.A, p.Earth));
}
// The sine of the latitude has the same sign and zeros as the latitude itself, which is all a node
// search needs, so no arcsine is taken.
Extended HeliocentricSinLatitude(const TPositions& p) {
    return p.A.Z / VectorLength(p.A);
}
Extended GeocentricSinLatitude(const TPositions& p) {
    const TVector3 v = VectorSub(p.A, p.Earth);
    return v.Z / VectorLength(v);
}

// Goes by planet index, so a minor body inside the Earth's orbit gets no elongations and no
// inferior or superior conjunctions.
bool IsInnerPlanet(const TEventBody& body) {
    return body.Kind == TEventBodyKind::Planet && (body.Planet == 1 || body.Planet == 2);
}

// One function of time searched for one group of events.
struct TTask {
    TEventGroup Group;
    // Indices into bodies_ and samples_, not into the request, because the Earth may have been
    // appended.
    std::size_t A = kNone, B = kNone;
    TMeasure Measure = nullptr;
    // The measure is an angle that repeats after 360 degrees, so a jump from 180 to -180 is no
    // real change.
    bool Periodic = false;
    bool Directions = false;  // a measure of geocentric directions (seen with Apparent)
};

// One search, meant for a single Run because the progress count is not reset. It keeps references
// to the request, source and control, which must outlive it. While jobs run, each writes only its
// own elements of the shared arrays, and apart from the atomic work counter nothing else is
// changed, so no lock is needed.
class TSearch {
public:
    TSearch(const TEventRequest& request, const TPositionSource& source, const TSearchControl& control)
        : request_(request), source_(source), control_(control), bodies_(request.Bodies) {
        earth_ = std::find_if(bodies_.begin(), bodies_.end(), [](const TEventBody& b) { return b.IsEarth(); }) -
                 bodies_.begin();
        // When the Earth was not found, earth_ equals the old size, which is exactly the index
        // this push gives it. MakeTasks counts only the request's bodies, so the added Earth
        // serves as observer and gets no events of its own.
        if (earth_ == bodies_.size()) bodies_.push_back(PlanetBody(0));
        // Starting from the year keeps the step at or below 365.25636 / 16, about 22.8 days, even
        // when only slow outer bodies are chosen.
        Extended scale = kEarthYear;
        for (const TEventBody& body : request_.Bodies) scale = std::min(scale, CharacteristicPeriod(body));
        step_ = std::max(scale / kStepsPerTimeScale, kFinestStep);
        MakeTasks();
    }

    std::vector<TEvent> Run() {
        const Extended span = request_.ToJD - request_.FromJD;
        // A piece covers at most 4096 / 16 = 256 time scales. With Mercury's 57 days that is about
        // 14600 days, so a century of 36525 days is cut into 3 pieces.
        const std::size_t pieces =
            std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(span / (step_ * kPieceSamples))));
        std::vector<TEvent> events;
        // Each piece reports once for its sampling and once for each task.
        totalWork_ = pieces * (tasks_.size() + 1);
        for (std::size_t piece = 0; piece < pieces && !Cancelled(); ++piece) {
            const Extended from = request_.FromJD + span * static_cast<Extended>(piece) / static_cast<Extended>(pieces);
            // The last piece ends at ToJD itself, so that rounding cannot cut off an event at the
            // very end. The other ends use the same expression as the next piece's start and
            // therefore join without a gap.
            const Extended to = piece + 1 == pieces ? request_.ToJD
                                                    : request_.FromJD + span * static_cast<Extended>(piece + 1) /
                                                                            static_cast<Extended>(pieces);
            SearchPiece(from, to, piece + 1 == pieces, events);
        }
        // The events arrive piece by piece and, within a piece, task by task, so they are not yet
        // in time order. Equal times are ordered by kind and then by names.
        std::sort(events.begin(), events.end(), [](const TEvent& x, const TEvent& y) {
            return std::tie(x.JD, x.Kind, x.First, x.Second) < std::tie(y.JD, y.Kind, y.First, y.Second);
        });
        return events;
    }

private:
    bool Cancelled() const { return control_.Cancel != nullptr && control_.Cancel->load(); }

    // A given Run must not return before all its jobs are done: the jobs refer to local variables
    // of the caller, and the next stage reads what they wrote.
    void RunTasks(std::size_t count, const std::function<void(std::size_t)>& task) {
        if (control_.Run) {
            control_.Run(count, task);
        } else {
            for (std::size_t i = 0; i < count; ++i) task(i);
        }
    }

    void WorkDone() {
        // The atomic increment gives each caller a different count, but with several threads the
        // Progress calls themselves may arrive out of order.
        const std::size_t done = ++workDone_;
        if (control_.Progress) control_.Progress(static_cast<double>(done) / static_cast<double>(totalWork_));
    }

    // Decides which functions are searched. A group that makes no sense for a body adds no task,
    // so a request may combine bodies and groups freely and can end up with no tasks at all.
    void MakeTasks() {
        const std::size_t n = request_.Bodies.size();
        auto wanted = [&](TEventGroup g) {
            return std::find(request_.Groups.begin(), request_.Groups.end(), g) != request_.Groups.end();
        };
        auto isEarth = [&](std::size_t i) { return i == earth_; };
        auto isMoon = [&](std::size_t i) { return bodies_[i].Kind == TEventBodyKind::Moon; };
        for (std::size_t a = 0; a < n; ++a) {
            // The Earth has no direction from itself. For the Moon these events are new and full
            // Moon.
            if (wanted(TEventGroup::Sun) && !isEarth(a))
                tasks_.push_back({TEventGroup::Sun, a, kNone, SunLongitudeOffset, true, true});
            if (wanted(TEventGroup::Elongation) && IsInnerPlanet(bodies_[a]))
                tasks_.push_back({TEventGroup::Elongation, a, kNone, SunElongation, false, true});
            // The Moon's distance is taken from the Earth, since its distance from the Sun mostly
            // follows the Earth's yearly orbit.
            if (wanted(TEventGroup::Apsis))
                tasks_.push_back({TEventGroup::Apsis, a, kNone, isMoon(a) ? GeocentricDistance : HeliocentricDistance});
            // The Earth is left out because its own orbit defines the ecliptic, the plane whose
            // crossings are sought.
            if (wanted(TEventGroup::Node) && !isEarth(a))
                tasks_.push_back(
                    {TEventGroup::Node, a, kNone, isMoon(a) ? GeocentricSinLatitude : HeliocentricSinLatitude});
            // Starting at a + 1 takes each pair once: three bodies give (0,1), (0,2) and (1,2).
            for (std::size_t b = a + 1; b < n; ++b) {
                if (wanted(TEventGroup::Conjunction) && !isEarth(a) && !isEarth(b))
                    tasks_.push_back({TEventGroup::Conjunction, a, b, PairLongitudeOffset, true, true});
                // The least distance of the Earth and the Moon is the perigee, which the Apsis
                // group reports.
                const bool earthAndMoon = (isEarth(a) && isMoon(b)) || (isMoon(a) && isEarth(b));
                if (wanted(TEventGroup::Approach) && !earthAndMoon)
                    tasks_.push_back({TEventGroup::Approach, a, b, PairDistance});
            }
        }
    }

    // Geometric positions from the stored samples, without calling the source; valid only for the
    // piece whose samples are loaded.
    TPositions SampleAt(const TTask& task, std::size_t k) const {
        TPositions p;
        p.A = samples_[task.A][k];
        if (task.B != kNone) p.B = samples_[task.B][k];
        p.Earth = samples_[earth_][k];
        return p;
    }

    // Whether the task's measure looks at the Earth (the Sun's events, longitudes
    // and the Moon's orbit do; distances of two other bodies, apsides and nodes do not).
    bool NeedsEarth(const TTask& task) const {
        return task.Directions || task.A == earth_ || task.B == earth_ || bodies_[task.A].Kind == TEventBodyKind::Moon;
    }

    // The positions at any moment, as refinement needs them between samples. It must agree with
    // what the samples were measured from, or a bracketed crossing might not be there when
    // refined.
    TPositions PositionsAt(const TTask& task, Extended jd) const {
        TPositions p;
        // Skipped for tasks whose measure never reads the Earth, which saves a call to the source
        // at every refinement step.
        if (NeedsEarth(task)) p.Earth = source_.Heliocentric(bodies_[earth_], jd);
        if (request_.Apparent && task.Directions) return SeenAt(task, jd, p.Earth);
        p.A = task.A == earth_ ? p.Earth : source_.Heliocentric(bodies_[task.A], jd);
        if (task.B != kNone) p.B = task.B == earth_ ? p.Earth : source_.Heliocentric(bodies_[task.B], jd);
        return p;
    }

    // The positions with the geocentric directions as seen from the Earth at jd.
    TPositions SeenAt(const TTask& task, Extended jd, const TVector3& earth) const {
        // A central difference over 0.02 days, divided by the speed of light. The Earth's 0.0172
        // AU per day becomes about 0.0001, a shift of some 20 arc seconds at most.
        const TVector3 velocity = VectorScale(VectorSub(source_.Heliocentric(bodies_[earth_], jd + kVelocityStep),
                                                        source_.Heliocentric(bodies_[earth_], jd - kVelocityStep)),
                                              1 / (2 * kVelocityStep * kLightAUPerDay));
        // Annual aberration to first order: u' = u + v/c - (u . v/c) u, length kept.
        auto aberrated = [&](const TVector3& geocentric) {
            const Extended distance = VectorLength(geocentric);
            const TVector3 u = VectorScale(geocentric, 1 / distance);
            const TVector3 moved = VectorSub(VectorAdd(u, velocity), VectorScale(u, Dot(u, velocity)));
            // The shifted vector is slightly longer than 1, so it is normalised before it gets the
            // old distance back. Adding the Earth makes it heliocentric again, as the measures
            // subtract the Earth.
            return VectorAdd(earth, VectorScale(moved, distance / VectorLength(moved)));
        };
        auto seen = [&](std::size_t body) {
            TVector3 geocentric = VectorSub(source_.Heliocentric(bodies_[body], jd), earth);
            // Each pass puts the body back by the light time of the last distance, while the Earth
            // stays at jd. At 5 AU the light time is 5 / 173.14 = 0.0289 days, about 42 minutes;
            // the second pass corrects for the distance having changed meanwhile.
            for (int i = 0; i < 2; ++i) {
                const Extended lightTime = VectorLength(geocentric) / kLightAUPerDay;
                geocentric = VectorSub(source_.Heliocentric(bodies_[body], jd - lightTime), earth);
            }
            return aberrated(geocentric);
        };
        TPositions p;
        p.Earth = earth;
        // The Sun rests at the origin, so it needs no light time, only the aberration.
        p.Sun = aberrated(VectorScale(earth, -1));
        p.A = seen(task.A);
        if (task.B != kNone) p.B = seen(task.B);
        return p;
    }

    void SearchPiece(Extended from, Extended to, bool last, std::vector<TEvent>& events) {
        // Two steps beyond both ends, so that a turn at an end has samples on both sides.
        const std::size_t count = static_cast<std::size_t>(std::ceil((to - from) / step_)) + 5;
        times_.resize(count);
        // With 100 days and a step of 22.8 there are 5 + 5 = 10 samples, from 45.6 days before the
        // start to 159.6 days after it.
        for (std::size_t k = 0; k < count; ++k) times_[k] = from + (static_cast<Extended>(k) - 2) * step_;
        // Sized before the jobs start, so that they only fill existing elements and never move the
        // storage.
        samples_.assign(bodies_.size(), std::vector<TVector3>(count));
        RunTasks(bodies_.size() * kSampleBlocks, [&](std::size_t job) {
            if (Cancelled()) return;
            const std::size_t body = job / kSampleBlocks, block = job % kSampleBlocks;
            // Integer division makes the blocks meet without gap or overlap: 10 samples are split
            // at 0, 1, 2, 3, 5, 6, 7, 8 and 10.
            const std::size_t first = count * block / kSampleBlocks, end = count * (block + 1) / kSampleBlocks;
            for (std::size_t k = first; k < end; ++k)
                samples_[body][k] = source_.Heliocentric(bodies_[body], times_[k]);
        });
        WorkDone();
        std::vector<std::vector<TEvent>> found(tasks_.size());
        // Each task fills its own slot of found, so the threads share no list and the order of the
        // results does not depend on which finishes first.
        RunTasks(tasks_.size(), [&](std::size_t i) {
            if (Cancelled()) return;
            found[i] = SearchTask(tasks_[i]);
            WorkDone();
        });
        for (auto& list : found) {
            for (TEvent& event : list) {
                // Drops what was found in the margins. The end belongs to the next piece, so that
                // an event on a border is not listed twice; only the last piece keeps its end.
                if (event.JD >= from && (event.JD < to || (last && event.JD <= to))) events.push_back(std::move(event));
            }
        }
    }

    std::vector<TEvent> SearchTask(const TTask& task) const {
        std::vector<Extended> values(times_.size());
        const bool seen = request_.Apparent && task.Directions;
        // Apparent directions cannot use the stored samples, because light time asks for other
        // moments. Each such sample costs 6 calls to the source, or 9 for a pair.
        for (std::size_t k = 0; k < times_.size(); ++k)
            values[k] = task.Measure(seen ? PositionsAt(task, times_[k]) : SampleAt(task, k));
        // The samples show where to look, and the function passed along gives the measure at the
        // times between them.
        const TSampledFunction function(
            times_, std::move(values), [&](Extended t) { return task.Measure(PositionsAt(task, t)); }, task.Periodic);
        std::vector<TEvent> events;
        const TEventBody& a = bodies_[task.A];
        const std::string second = task.B == kNone ? std::string() : bodies_[task.B].Name;
        switch (task.Group) {
            case TEventGroup::Sun:
                for (const TCrossing& c : function.Crossings({0, 180})) {
                    const TPositions p = PositionsAt(task, c.JD);
                    // Level is the index in the list {0, 180}, not the angle, so 1 means
                    // opposition.
                    TEventKind kind = c.Level == 1 ? TEventKind::Opposition : TEventKind::Conjunction;
                    if (IsInnerPlanet(a) && c.Level == 0) {
                        // Compares the planet's distance from the Earth with the Sun's. Venus at
                        // 0.72 AU from the Sun is about 0.28 AU away at inferior and 1.72 at
                        // superior conjunction.
                        const bool nearer = VectorLength(VectorSub(p.A, p.Earth)) < VectorLength(p.Earth);
                        kind = nearer ? TEventKind::InferiorConjunction : TEventKind::SuperiorConjunction;
                    }
                    // The value is the full angle from the Sun, which is seldom zero because equal
                    // longitudes still leave a difference in latitude.
                    events.push_back({c.JD, kind, a.Name, "Sun", SunElongation(p)});
                }
                break;
            case TEventGroup::Elongation:
                // The flags ask for minima and maxima in that order; the minima of the elongation
                // lie near the conjunctions and are not wanted.
                for (const TExtremum& e : function.Extrema(false, true)) {
                    // Wrapped first, since the raw difference may be 340 for a planet 20 degrees
                    // west.
                    const bool east = WrapDegrees(SunLongitudeOffset(PositionsAt(task, e.JD))) > 0;
                    events.push_back({e.JD,
                                      east ? TEventKind::GreatestElongationEast : TEventKind::GreatestElongationWest,
                                      a.Name, "Sun", e.Value});
                }
                break;
            case TEventGroup::Conjunction:
                for (const TCrossing& c : function.Crossings({0}))
                    events.push_back(
                        {c.JD, TEventKind::PairConjunction, a.Name, second, PairSeparation(PositionsAt(task, c.JD))});
                break;
            case TEventGroup::Approach:
                for (const TExtremum& e : function.Extrema(true, false))
                    events.push_back({e.JD, TEventKind::ClosestApproach, a.Name, second, e.Value});
                break;
            case TEventGroup::Apsis: {
                const bool moon = a.Kind == TEventBodyKind::Moon;
                for (const TExtremum& e : function.Extrema(true, true)) {
                    // The same turning points get different names for the Moon, whose value is
                    // also converted from AU to km, as EventValueUnit states for perigee and
                    // apogee.
                    const TEventKind kind = moon ? (e.Maximum ? TEventKind::Apogee : TEventKind::Perigee)
                                                 : (e.Maximum ? TEventKind::Aphelion : TEventKind::Perihelion);
                    events.push_back({e.JD, kind, a.Name, "", moon ? e.Value * LunarSeriesKmPerAU : e.Value});
                }
                break;
            }
            case TEventGroup::Node: {
                const bool moon = a.Kind == TEventBodyKind::Moon;
                for (const TCrossing& c : function.Crossings({0})) {
                    const TPositions p = PositionsAt(task, c.JD);
                    const TVector3 v = moon ? VectorSub(p.A, p.Earth) : p.A;
                    // Moves negative longitudes into 0 to 360: -30 becomes 330.
                    const Extended longitude = Longitude(v) < 0 ? Longitude(v) + 360 : Longitude(v);
                    events.push_back({c.JD, c.Rising ? TEventKind::AscendingNode : TEventKind::DescendingNode, a.Name,
                                      "", longitude});
                }
                break;
            }
        }
        return events;
    }

    const TEventRequest& request_;
    const TPositionSource& source_;
    const TSearchControl& control_;
    std::vector<TEventBody> bodies_;  // the request's, and the Earth when it is not among them
    std::size_t earth_ = 0;
    Extended step_ = 1;
    std::vector<TTask> tasks_;
    // Times and samples of the current piece, replaced by the next one; SampleAt and SearchTask
    // depend on both having the same length.
    std::vector<Extended> times_;
    std::vector<std::vector<TVector3>> samples_;  // [body][sample]
    std::atomic<std::size_t> workDone_{0};
    std::size_t totalWork_ = 1;
};

}  // namespace

// Conjunctions with the Sun and of a pair share one text; the event's Second tells them apart. A
// new kind needs a case here, or it gets the empty text below.
std::string_view EventKindText(TEventKind kind) {
    switch (kind) {
        case TEventKind::Conjunction: return "conjunction";
        case TEventKind::Opposition: return "opposition";
        case TEventKind::InferiorConjunction: return "inferior conjunction";
        case TEventKind::SuperiorConjunction: return "superior conjunction";
        case TEventKind::GreatestElongationEast: return "greatest elongation E";
        case TEventKind::GreatestElongationWest: return "greatest elongation W";
        case TEventKind::PairConjunction: return "conjunction";
        case TEventKind::ClosestApproach: return "closest approach";
        case TEventKind::Perihelion: return "perihelion";
        case TEventKind::Aphelion: return "aphelion";
        case TEventKind::Perigee: return "perigee";
        case TEventKind::Apogee: return "apogee";
        case TEventKind::AscendingNode: return "ascending node";
        case TEventKind::DescendingNode: return "descending node";
    }
    return "";
}

std::string_view EventValueUnit(TEventKind kind) {
    switch (kind) {
        case TEventKind::ClosestApproach:
        case TEventKind::Perihelion:
        case TEventKind::Aphelion: return "AU";
        case TEventKind::Perigee:
        case TEventKind::Apogee: return "km";
        // The remaining kinds all carry an angle. A new kind measured as a distance must be listed
        // above, or it would be shown in degrees.
        default: return "deg";
    }
}

std::string_view EventGroupName(TEventGroup group) {
    switch (group) {
        case TEventGroup::Sun: return "sun";
        case TEventGroup::Elongation: return "elongation";
        case TEventGroup::Conjunction: return "conjunction";
        case TEventGroup::Approach: return "approach";
        case TEventGroup::Apsis: return "apsis";
        case TEventGroup::Node: return "node";
    }
    return "";
}

std::string_view EventGroupCaption(TEventGroup group) {
    switch (group) {
        case TEventGroup::Sun: return "Oppositions and conjunctions with the Sun";
        case TEventGroup::Elongation: return "Greatest elongations (Mercury, Venus)";
        case TEventGroup::Conjunction: return "Conjunctions of two bodies";
        case TEventGroup::Approach: return "Closest approaches";
        case TEventGroup::Apsis: return "Perihelia and aphelia";
        case TEventGroup::Node: return "Node crossings";
    }
    return "";
}

// Returns the first problem met, so the order of the tests decides which message appears.
std::string EventRequestProblem(const TEventRequest& request) {
    if (request.Bodies.empty()) return "Choose at least one body.";
    if (request.Groups.empty()) return "Choose at least one kind of event.";
    // Comes before the comparisons, because NaN would make each of them false and pass through.
    if (!std::isfinite(request.FromJD) || !std::isfinite(request.ToJD)) return "The dates are not numbers.";
    if (request.ToJD < request.FromJD) return "The end of the span lies before its start.";
    if (request.ToJD == request.FromJD) return "The span is empty: its start and end are the same.";
    if (request.FromJD < EventsMinJD() || request.ToJD > EventsMaxJD())
        return "Events can be searched from 1350 BC to AD 3000 only, where the planetary theory holds.";
    for (std::size_t i = 0; i < request.Bodies.size(); ++i) {
        // Events name their bodies by text alone, so two bodies of one name could not be told
        // apart in the results. The comparison respects letter case.
        for (std::size_t j = i + 1; j < request.Bodies.size(); ++j) {
            if (request.Bodies[i].Name == request.Bodies[j].Name)
                return "The body " + request.Bodies[i].Name + " is chosen twice.";
        }
    }
    return "";
}

std::vector<TEvent> FindEvents(const TEventRequest& request, const TPositionSource& source,
                               const TSearchControl& control) {
    const std::string problem = EventRequestProblem(request);
    if (!problem.empty()) throw std::invalid_argument(problem);
    if (!request.UniversalTime) return TSearch(request, source, control).Run();
    // Works on a copy, leaving the caller's request as it was. With Delta T near 69 seconds, as
    // around 2020, both ends move about 0.0008 days later, and each event moves back by the Delta
    // T of its own date.
    TEventRequest terrestrial = request;
    terrestrial.UniversalTime = false;
    terrestrial.FromJD = UniversalToTerrestrial(request.FromJD);
    terrestrial.ToJD = UniversalToTerrestrial(request.ToJD);
    std::vector<TEvent> events = TSearch(terrestrial, source, control).Run();
    for (TEvent& event : events) event.JD = TerrestrialToUniversal(event.JD);
    return events;
}

}  // namespace kestrane
