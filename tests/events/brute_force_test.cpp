// No event lost: the finder against a plain scan at one-hour steps over 50
// years, for every planet and every pair of planets and every kind of event.
// Both run on the planets' mean Kepler orbits (a position source as good as
// any for this purpose, with the same retrograde loops, and cheap enough to
// evaluate every hour); the scan shares nothing with the finder but the
// positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ephemeris/Elements.h"
#include "events/EventFinder.h"
#include "foundation/Constants.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {
namespace {

// The planets on their mean orbits of J2000.0, fixed: Kepler motion in
// double precision, a few tenths of a microsecond a position.
class TMeanOrbitSource : public TPositionSource {
public:
    TMeanOrbitSource() {
        for (int planet = 0; planet < PlanetCount; ++planet) {
            const TOrbitalElements el = PlanetMeanElements(planet, 1, EpochJ2000);
            TOrbit& o = orbits_[planet];
            const double deg = M_PI / 180;
            o.A = static_cast<double>(el.SemiMajorAxis);
            o.E = static_cast<double>(el.Eccentricity);
            o.N = static_cast<double>(el.DailyMotion) * deg;
            o.M0 = static_cast<double>(el.MeanLongitude - el.Perihelion) * deg;
            o.Epoch = static_cast<double>(el.Epoch);
            const double node = static_cast<double>(el.Node) * deg, i = static_cast<double>(el.Inclination) * deg;
            const double w = static_cast<double>(el.Perihelion - el.Node) * deg;
            // Columns: the orbit's x (perihelion) and y axes in the ecliptic.
            o.Px = {std::cos(node) * std::cos(w) - std::sin(node) * std::sin(w) * std::cos(i),
                    std::sin(node) * std::cos(w) + std::cos(node) * std::sin(w) * std::cos(i),
                    std::sin(w) * std::sin(i)};
            o.Qy = {-std::cos(node) * std::sin(w) - std::sin(node) * std::cos(w) * std::cos(i),
                    -std::sin(node) * std::sin(w) + std::cos(node) * std::cos(w) * std::cos(i),
                    std::cos(w) * std::sin(i)};
        }
    }
    TVector3 Heliocentric(const TEventBody& body, Extended jd) const override {
        const TOrbit& o = orbits_[body.Planet];
        const double m = o.M0 + o.N * (static_cast<double>(jd) - o.Epoch);
        double e = m + o.E * std::sin(m);
        for (int k = 0; k < 5; ++k) e -= (e - o.E * std::sin(e) - m) / (1 - o.E * std::cos(e));
        const double x = o.A * (std::cos(e) - o.E), y = o.A * std::sqrt(1 - o.E * o.E) * std::sin(e);
        return {x * o.Px[0] + y * o.Qy[0], x * o.Px[1] + y * o.Qy[1], x * o.Px[2] + y * o.Qy[2]};
    }

private:
    struct TOrbit {
        double A, E, N, M0, Epoch;
        std::array<double, 3> Px, Qy;
    };
    TOrbit orbits_[PlanetCount];
};

using TKey = std::tuple<std::string, std::string, std::string>;  // kind, first, second

double Lon(const double (&v)[3]) {
    return std::atan2(v[1], v[0]) * 180 / M_PI;
}
double Wrap(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
double Length(const double (&v)[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// The scan: every hour, every quantity; a sign change or a discrete extremum
// between neighbouring hours is an event at the middle hour.
std::map<TKey, std::vector<double>> ScanEveryHour(double from, double to) {
    constexpr int n = PlanetCount;
    const TMeanOrbitSource source;
    std::map<TKey, std::vector<double>> found;
    std::vector<std::vector<double>> history;  // quantities of the last three hours
    enum TName { Sun, Elongation, Radius, Z, Pair, Distance };
    struct TQuantity {
        TName Name;
        int A, B;
    };
    std::vector<TQuantity> quantities;
    for (int a = 0; a < n; ++a) {
        if (a != 0) quantities.push_back({Sun, a, -1});
        if (a == 1 || a == 2) quantities.push_back({Elongation, a, -1});
        quantities.push_back({Radius, a, -1});
        if (a != 0) quantities.push_back({Z, a, -1});
        for (int b = a + 1; b < n; ++b) {
            if (a != 0) quantities.push_back({Pair, a, b});
            quantities.push_back({Distance, a, b});
        }
    }
    const std::string none;
    const std::string names[n] = {"Earth",  "Mercury", "Venus",   "Mars", "Jupiter",
                                  "Saturn", "Uranus",  "Neptune", "Pluto"};
    std::vector<TEventBody> bodies;
    for (int b = 0; b < n; ++b) bodies.push_back(PlanetBody(b));
    const long hours = static_cast<long>((to - from) * 24);
    std::vector<double> values(quantities.size()), previous, beforePrevious;
    for (long h = 0; h <= hours; ++h) {
        const double jd = from + static_cast<double>(h) / 24;
        double p[n][3];
        for (int b = 0; b < n; ++b) {
            const TVector3 v = source.Heliocentric(bodies[static_cast<std::size_t>(b)], jd);
            p[b][0] = static_cast<double>(v.X), p[b][1] = static_cast<double>(v.Y), p[b][2] = static_cast<double>(v.Z);
        }
        auto geo = [&](int b, double(&g)[3]) {
            for (int i = 0; i < 3; ++i) g[i] = p[b][i] - p[0][i];
        };
        double sun[3] = {-p[0][0], -p[0][1], -p[0][2]};
        // Geocentric longitudes, once an hour.
        double lon[n];
        for (int b = 1; b < n; ++b) {
            double g[3];
            geo(b, g);
            lon[b] = Lon(g);
        }
        const double sunLon = Lon(sun);
        for (std::size_t q = 0; q < quantities.size(); ++q) {
            const TQuantity& k = quantities[q];
            double g[3];
            if (k.Name == Sun) {
                values[q] = Wrap(lon[k.A] - sunLon);
            } else if (k.Name == Elongation) {
                geo(k.A, g);
                values[q] = std::acos((g[0] * sun[0] + g[1] * sun[1] + g[2] * sun[2]) / (Length(g) * Length(sun)));
            } else if (k.Name == Radius) {
                values[q] = Length(p[k.A]);
            } else if (k.Name == Z) {
                values[q] = p[k.A][2];
            } else if (k.Name == Pair) {
                values[q] = Wrap(lon[k.A] - lon[k.B]);
            } else {
                double d[3] = {p[k.A][0] - p[k.B][0], p[k.A][1] - p[k.B][1], p[k.A][2] - p[k.B][2]};
                values[q] = Length(d);
            }
        }
        if (!previous.empty()) {
            for (std::size_t q = 0; q < quantities.size(); ++q) {
                const TQuantity& k = quantities[q];
                const double u0 = previous[q], u1 = values[q];
                const std::string& a = names[k.A];
                const std::string& b = k.B >= 0 ? names[k.B] : none;
                const bool crosses = (u0 < 0) != (u1 < 0) && std::fabs(u1 - u0) < 90;
                const bool oppositionCrossing =
                    (Wrap(u0 - 180) < 0) != (Wrap(u1 - 180) < 0) && std::fabs(Wrap(u1 - 180) - Wrap(u0 - 180)) < 90;
                if (k.Name == Sun && crosses) {
                    double g[3];
                    geo(k.A, g);
                    std::string kind = "conjunction";
                    if (k.A == 1 || k.A == 2)
                        kind = Length(g) < Length(sun) ? "inferior conjunction" : "superior conjunction";
                    found[{kind, a, "Sun"}].push_back(jd);
                }
                if (k.Name == Sun && oppositionCrossing) found[{"opposition", a, "Sun"}].push_back(jd);
                if (k.Name == Pair && crosses) found[{"conjunction", a, b}].push_back(jd);
                if (k.Name == Z && crosses)
                    found[{u1 > u0 ? "ascending node" : "descending node", a, ""}].push_back(jd);
                if (beforePrevious.empty()) continue;
                const double um = beforePrevious[q];
                const bool maximum = u0 > um && u0 >= u1, minimum = u0 < um && u0 <= u1;
                const double at = jd - 1.0 / 24;
                if (k.Name == Elongation && maximum) {
                    // East or west: the longitude offset from the Sun at the turn (the
                    // quantity before each elongation).
                    found[{previous[q - 1] > 0 ? "greatest elongation E" : "greatest elongation W", a, "Sun"}]
                        .push_back(at);
                }
                if (k.Name == Radius && (maximum || minimum))
                    found[{maximum ? "aphelion" : "perihelion", a, ""}].push_back(at);
                if (k.Name == Distance && minimum) found[{"closest approach", a, b}].push_back(at);
            }
        }
        // The last three hours rotate through the three buffers.
        std::swap(beforePrevious, previous);
        std::swap(previous, values);
        values.resize(quantities.size());
    }
    return found;
}

TEST(BruteForce, FinderFindsEveryEventOfAnHourlyScanOverFiftyYears) {
    const double from = static_cast<double>(DateRecToJD({1, 1, 2000})), to = from + 50 * 365.25;
    TEventRequest request;
    request.Bodies = AllPlanetBodies();
    request.Groups.assign(std::begin(AllEventGroups), std::end(AllEventGroups));
    request.FromJD = from;
    request.ToJD = to;
    std::map<TKey, std::vector<double>> finder;
    for (const TEvent& e : FindEvents(request, TMeanOrbitSource()))
        finder[{std::string(EventKindText(e.Kind)), e.First, e.Second}].push_back(static_cast<double>(e.JD));

    const std::map<TKey, std::vector<double>> scan = ScanEveryHour(from, to);
    std::size_t compared = 0;
    for (const auto& [key, times] : scan) {
        SCOPED_TRACE(std::get<0>(key) + " " + std::get<1>(key) + " " + std::get<2>(key));
        const std::vector<double>& mine = finder[key];
        // An event within the first or last hour may fall on either side of the span.
        std::vector<double> inner;
        for (double t : times)
            if (t > from + 1.0 / 24 && t < to - 1.0 / 24) inner.push_back(t);
        std::vector<double> mineInner;
        for (double t : mine)
            if (t > from + 1.0 / 24 && t < to - 1.0 / 24) mineInner.push_back(t);
        ASSERT_EQ(mineInner.size(), inner.size());
        for (std::size_t i = 0; i < inner.size(); ++i) EXPECT_NEAR(mineInner[i], inner[i], 1.0 / 24 + 1e-6);
        compared += inner.size();
    }
    // Every kind the finder reports has its scan counterpart.
    for (const auto& [key, times] : finder) {
        if (scan.count(key) == 0) {
            for (double t : times) EXPECT_TRUE(t <= from + 1.0 / 24 || t >= to - 1.0 / 24) << std::get<0>(key);
        }
    }
    EXPECT_GT(compared, 5000u);
}

}  // namespace
}  // namespace kestrane
