#include "ephemeris/PerturberEphemeris.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ephemeris/Conics.h"
#include "ephemeris/DataRows.h"
#include "ephemeris/Elements.h"
#include "ephemeris/Frames.h"
#include "ephemeris/GravitationalParameters.h"
#include "ephemeris/Moon.h"
#include "ephemeris/PlanetPosition.h"
#include "ephemeris/plan404/Plan404.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"
#include "foundation/Matrices.h"

extern const char kxPerturberAsteroidsText[];

namespace kestrane {

namespace {

// What the table fits: the Earth and the Moon come from the barycentre and
// the geocentric Moon, the others are perturbers themselves.
enum TSource : std::size_t {
    kMercury,
    kVenus,
    kEarthMoonBarycentre,
    kGeocentricMoon,
    kMars,
    kJupiter,
    kSaturn,
    kUranus,
    kNeptune,
    kPluto,
    kCeres,
    kPallas,
    kVesta,
    kMeanGeocentricMoon,  // the Moon on its mean orbit, for bodies far from the Earth
    kMeanMercury,         // Mercury on its mean orbit, for bodies far from Mercury
    kSourceCount
};

constexpr std::size_t kMaxCoefficients = 24;

// Segment length (days) and number of Chebyshev coefficients of each source:
// the fewest theory evaluations a day that stay within 1e-7 AU of the theory
// (measured every 3.7 days over 1950-2050; Mercury's series needs the most,
// which is why bodies far from Mercury read its mean orbit instead).
struct TFit {
    double Days;
    std::size_t Coefficients;
};
constexpr TFit kFits[kSourceCount] = {
    // at most kMaxCoefficients each
    {48, 20},   {256, 20},  {384, 20}, {12, 14},  {512, 24}, {1024, 14}, {1024, 14}, {2048, 14},
    {2048, 14}, {2048, 14}, {512, 16}, {512, 16}, {512, 16}, {32, 20},   {48, 20},
};

// PlanetMeanElements' index of Mercury and its set in the ecliptic and
// equinox of J2000.0.
constexpr int kMercuryPlanetIndex = 1;
constexpr int kJ2000ElementSet = 1;

// Theory body number of plan404 for the planets among the sources.
constexpr std::int32_t TheoryBody(std::size_t source) {
    switch (source) {
        case kMercury: return 1;
        case kVenus: return 2;
        case kEarthMoonBarycentre: return 3;
        case kMars: return 4;
        case kJupiter: return 5;
        case kSaturn: return 6;
        case kUranus: return 7;
        case kNeptune: return 8;
        case kPluto: return 9;
        default: return 0;
    }
}

std::array<TOrbitalElements, 3> ParseAsteroids() {
    constexpr const char* what = "perturbing asteroids";
    std::array<TOrbitalElements, 3> elements{};
    std::size_t count = 0;
    for (const TDataRow& row : DataRows(kxPerturberAsteroidsText)) {
        if (row.size() != 8 || count == elements.size()) DataError(what, "three rows of eight fields are needed");
        TOrbitalElements& el = elements[count++];
        el.Epoch = DataReal(row[1], what);
        const Extended M = DataReal(row[2], what), argPeri = DataReal(row[3], what);
        el.Node = DataReal(row[4], what);
        el.Inclination = DataReal(row[5], what);
        el.Eccentricity = DataReal(row[6], what);
        el.SemiMajorAxis = DataReal(row[7], what);
        el.Perihelion = el.Node + argPeri;
        el.MeanLongitude = el.Perihelion + M;
        el.DailyMotion = GaussianDailyMotionDegrees / (el.SemiMajorAxis * std::sqrt(el.SemiMajorAxis));
    }
    if (count != elements.size()) DataError(what, "three rows of eight fields are needed");
    return elements;
}

const std::array<TOrbitalElements, 3>& Asteroids() {
    static const std::array<TOrbitalElements, 3> elements = ParseAsteroids();
    return elements;
}

// The geocentric Moon on its mean orbit of the date (MoonMeanElements), AU:
// within about 2 degrees of the lunar series, which moves the Earth by under
// 1e-6 AU; what bodies far from the Earth need of the Moon.
// (SinCos, the processor's own instruction: the angles are thousands of
// radians, which the library's sine takes the slow way round.)
std::array<double, 3> MeanMoon(double jd) {
    const TMoonMeanOrbit m = MoonMeanElements(jd);
    const Extended E = EccentricAnomaly(m.MeanLongitude - m.Perigee, m.Eccentricity);
    Extended sE, cE, sw, cw, sn, cn, si, ci;
    SinCos(E, sE, cE);
    SinCos(m.Perigee - m.Node, sw, cw);
    SinCos(m.Node, sn, cn);
    SinCos(m.Inclination, si, ci);
    const Extended x = m.SemiMajorAxis * (cE - m.Eccentricity);
    const Extended y = m.SemiMajorAxis * std::sqrt(1 - m.Eccentricity * m.Eccentricity) * sE;
    const Extended px = x * cw - y * sw, py = x * sw + y * cw;
    return {static_cast<double>(px * cn - py * ci * sn), static_cast<double>(px * sn + py * ci * cn),
            static_cast<double>(py * si)};
}

// One source straight from its theory, AU, ecliptic and equinox J2000.0.
std::array<double, 3> SourcePosition(std::size_t source, double jd) {
    TVector3 p;
    if (const std::int32_t body = TheoryBody(source); body != 0) {
        TPlan404Data data{};
        data.JD = jd;
        data.Body = body;
        Plan404(&data);
        p = SphericalToCartesian({data.Spherical[0], data.Spherical[1], data.Spherical[2]});
    } else if (source == kGeocentricMoon) {
        TSpherical moon = LunarCoordinates(jd);
        moon.R /= LunarSeriesKmPerAU;
        TSpherical j2000;
        p = PrecessEcliptic(moon, j2000, jd, EpochJ2000);
    } else if (source == kMeanGeocentricMoon) {
        return MeanMoon(jd);
    } else if (source == kMeanMercury) {
        p = ElementsToPosition(PlanetMeanElements(kMercuryPlanetIndex, kJ2000ElementSet, jd), jd);
    } else {
        p = ConicPosition(Asteroids()[source - kCeres], jd);
    }
    return {static_cast<double>(p.X), static_cast<double>(p.Y), static_cast<double>(p.Z)};
}

// cos(pi j (k + 1/2) / n) for j, k < n: the Chebyshev nodes (j = 1) and the
// weights of the fit through them, made once for each number of coefficients
// instead of once per segment.
using TChebyshevCosines = std::array<std::array<double, kMaxCoefficients>, kMaxCoefficients>;
const TChebyshevCosines& ChebyshevCosines(std::size_t count) {
    static const std::array<TChebyshevCosines, kMaxCoefficients + 1> tables = [] {
        std::array<TChebyshevCosines, kMaxCoefficients + 1> out{};
        for (std::size_t size = 1; size <= kMaxCoefficients; ++size) {
            const double n = static_cast<double>(size);
            for (std::size_t j = 0; j < size; ++j)
                for (std::size_t k = 0; k < size; ++k)
                    out[size][j][k] = std::cos(M_PI * static_cast<double>(j) * (static_cast<double>(k) + 0.5) / n);
        }
        return out;
    }();
    return tables[count];
}

struct TSegment {
    double Start = 0, Days = 0;
    std::size_t Count = 0;
    std::array<std::array<double, 3>, kMaxCoefficients> C{};

    void Fit(std::size_t source, double start) {
        static_assert(std::all_of(std::begin(kFits), std::end(kFits),
                                  [](const TFit& f) { return f.Coefficients <= kMaxCoefficients; }));
        Start = start;
        Days = kFits[source].Days;
        Count = kFits[source].Coefficients;
        std::array<std::array<double, 3>, kMaxCoefficients> values{};
        const double n = static_cast<double>(Count);
        const TChebyshevCosines& cosines = ChebyshevCosines(Count);
        for (std::size_t k = 0; k < Count; ++k) {
            const double x = std::cos(M_PI * (static_cast<double>(k) + 0.5) / n);
            values[k] = SourcePosition(source, start + (x + 1) * Days / 2);
        }
        for (std::size_t j = 0; j < Count; ++j) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                double sum = 0;
                for (std::size_t k = 0; k < Count; ++k) sum += values[k][axis] * cosines[j][k];
                C[j][axis] = 2 * sum / n;
            }
        }
    }

    // Clenshaw's recurrence at jd, the three axes side by side (three
    // independent chains of dependent operations instead of one after another).
    std::array<double, 3> At(double jd) const {
        const double x = 2 * (jd - Start) / Days - 1;
        std::array<double, 3> b1{}, b2{};
        for (std::size_t j = Count; j-- > 1;) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                const double b0 = 2 * x * b1[axis] - b2[axis] + C[j][axis];
                b2[axis] = b1[axis];
                b1[axis] = b0;
            }
        }
        std::array<double, 3> out;
        for (std::size_t axis = 0; axis < 3; ++axis) out[axis] = x * b1[axis] - b2[axis] + C[0][axis] / 2;
        return out;
    }
};

// The shared table: per source, the segments made so far by index.
class TSegmentTable {
public:
    static TSegmentTable& Shared() {
        static TSegmentTable table;
        return table;
    }

    const TSegment* Segment(std::size_t source, long long index) {
        TSources& s = sources_[source];
        {
            std::lock_guard lock(s.Mutex);
            if (auto it = s.Segments.find(index); it != s.Segments.end()) return it->second.get();
        }
        // Fitted outside the lock: the theories take a while, and another
        // thread fitting the same segment at once only does the work twice.
        auto segment = std::make_unique<TSegment>();
        segment->Fit(source, static_cast<double>(EpochJ2000) + static_cast<double>(index) * kFits[source].Days);
        std::lock_guard lock(s.Mutex);
        auto [it, inserted] = s.Segments.try_emplace(index, std::move(segment));
        return it->second.get();
    }

private:
    struct TSources {
        std::mutex Mutex;
        std::unordered_map<long long, std::unique_ptr<TSegment>> Segments;
    };
    std::array<TSources, kSourceCount> sources_;
};

void Compose(const std::array<std::array<double, 3>, kSourceCount>& sources, TPerturberPositions& out) {
    const double mu = static_cast<double>(EarthMoonMassFraction);
    auto put = [&](TPerturber body, const std::array<double, 3>& p) {
        out.Position[static_cast<std::size_t>(body)] = p;
    };
    put(TPerturber::Mercury, sources[kMercury]);
    put(TPerturber::Venus, sources[kVenus]);
    const auto& emb = sources[kEarthMoonBarycentre];
    const auto& moon = sources[kGeocentricMoon];
    put(TPerturber::Earth, {emb[0] - mu * moon[0], emb[1] - mu * moon[1], emb[2] - mu * moon[2]});
    put(TPerturber::Moon, {emb[0] + (1 - mu) * moon[0], emb[1] + (1 - mu) * moon[1], emb[2] + (1 - mu) * moon[2]});
    put(TPerturber::Mars, sources[kMars]);
    put(TPerturber::Jupiter, sources[kJupiter]);
    put(TPerturber::Saturn, sources[kSaturn]);
    put(TPerturber::Uranus, sources[kUranus]);
    put(TPerturber::Neptune, sources[kNeptune]);
    put(TPerturber::Pluto, sources[kPluto]);
    put(TPerturber::Ceres, sources[kCeres]);
    put(TPerturber::Pallas, sources[kPallas]);
    put(TPerturber::Vesta, sources[kVesta]);
}

}  // namespace

const std::array<double, PerturberCount>& PerturberGM() {
    static const std::array<double, PerturberCount> gm = [] {
        const Extended km[PerturberCount] = {MercuryGMKm,       VenusGMKm,         EarthGMKm,        MoonGMKm,
                                             MarsSystemGMKm,    JupiterSystemGMKm, SaturnSystemGMKm, UranusSystemGMKm,
                                             NeptuneSystemGMKm, PlutoSystemGMKm,   CeresGMKm,        PallasGMKm,
                                             VestaGMKm};
        std::array<double, PerturberCount> out{};
        for (std::size_t i = 0; i < PerturberCount; ++i) out[i] = static_cast<double>(GMInAUPerDay(km[i]));
        return out;
    }();
    return gm;
}

double SunGM() {
    return static_cast<double>(GMInAUPerDay(SunGMKm));
}

TPerturberPositions PerturberPositionsFromTheories(double jdTT) {
    std::array<std::array<double, 3>, kSourceCount> sources;
    for (std::size_t s = 0; s < kSourceCount; ++s)
        if (s != kMeanGeocentricMoon && s != kMeanMercury) sources[s] = SourcePosition(s, jdTT);
    TPerturberPositions out;
    Compose(sources, out);
    return out;
}

struct TPerturberReader::TCursor {
    std::array<const TSegment*, kSourceCount> Segments{};
    std::array<long long, kSourceCount> Index{};
};

TPerturberReader::TPerturberReader() : cursor_(std::make_unique<TCursor>()) {}
TPerturberReader::~TPerturberReader() = default;

void TPerturberReader::Positions(double jdTT, TPerturberPositions& out, bool preciseMoon, bool preciseMercury) {
    std::array<std::array<double, 3>, kSourceCount> sources;
    const double days = jdTT - static_cast<double>(EpochJ2000);
    for (std::size_t s = 0; s < kSourceCount; ++s) {
        // One of the two Moons and of the two Mercuries, into the place of the series.
        if (s == (preciseMoon ? kMeanGeocentricMoon : kGeocentricMoon)) continue;
        if (s == (preciseMercury ? kMeanMercury : kMercury)) continue;
        const auto index = static_cast<long long>(std::floor(days / kFits[s].Days));
        if (cursor_->Segments[s] == nullptr || cursor_->Index[s] != index) {
            cursor_->Segments[s] = TSegmentTable::Shared().Segment(s, index);
            cursor_->Index[s] = index;
        }
        const std::size_t into = s == kMeanGeocentricMoon ? kGeocentricMoon : s == kMeanMercury ? kMercury : s;
        sources[into] = cursor_->Segments[s]->At(jdTT);
    }
    Compose(sources, out);
}

}  // namespace kestrane
