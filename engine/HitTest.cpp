/*
 * Finds the body under a canvas point. BodyAt offers the individually drawn bodies one by one to a
 * running nearest, and turns to the grid of catalogue dots only when none of them is hit. The grid
 * keeps for each pixel the lowest catalogue index plus one, with 0 for no dot. It is filled either
 * in one go by Build, or by Prepare and then Fill, which works from a source taken by
 * LastPictureDots and can be cancelled; in both, pool tasks write to shared cells atomically.
 */
#include "engine/HitTest.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/DotProjection.h"
#include "engine/WorkerPool.h"
#include "foundation/Matrices.h"

namespace kestrane {

namespace {

// Position blocks per task of the grid's build (1024 bodies): a stopped
// build ends with the tasks under way, a few microseconds each.
constexpr std::size_t BlocksPerTask = 64;

// The nearest marker so far, by squared pixel distance beyond its radius.
struct TNearest {
    TBodyHit Hit;
    long long Distance2 = std::numeric_limits<long long>::max();

    // Distances are compared between centres; the marker's radius only widens the reach. With
    // radius 3 and marker radius 2 the reach is 5, so an offset of (3, 4) hits and (4, 4) misses.
    void Offer(const TSolarSystem& engine, int x, int y, int radius, int markerRadius, const TVector3& position,
               THitKind kind, const std::string& name, int centerBody, std::size_t index) {
        if (!engine.IsInView(position)) return;
        const TScreenPoint p = engine.WorldToScreen(position);
        if (!engine.View().IsInside(p)) return;
        const long long dx = p.X - x, dy = p.Y - y;
        const long long reach = static_cast<long long>(radius) + markerRadius;
        const long long d2 = dx * dx + dy * dy;
        // At equal distance the body offered first stays, so the order of the offers in BodyAt
        // decides ties.
        if (d2 > reach * reach || d2 >= Distance2) return;
        Distance2 = d2;
        Hit = {kind, name, position, centerBody, index};
    }
};

std::size_t TaskCount(std::size_t blocks) {
    // Rounded up: 65 blocks make two tasks, no blocks make none.
    return (blocks + BlocksPerTask - 1) / BlocksPerTask;
}

// Calls put(pixel, index + 1) for every body of block b (of `count` in
// all) whose pixel the picture drew.
template <class TPut>
void PutBlock(const TDotProjection& projection, const TPositionBlock& block, std::size_t b, std::size_t count,
              TPut put) {
    // The last block may be partly filled; its lanes past the count belong to no body and must not
    // be put.
    const std::size_t lanes = std::min(KeplerLanes, count - b * KeplerLanes);
    for (std::size_t j = 0; j < lanes; ++j) {
        TScreenPoint p;
        if (projection.Pixel(block.X[j], block.Y[j], block.Z[j], p)) {
            // One is added because 0 marks an empty cell; Nearest takes it off again.
            put(p, static_cast<std::uint32_t>(b * KeplerLanes + j + 1));
        }
    }
}

// The radius in pixels of a body's disc as drawn, at least the dot's.
int DiscRadius(const TSolarSystem& engine, Extended diameter) {
    // Half the diameter times Width / (2 Dim) pixels per unit, hence the 4: diameter 0.0625 at
    // width 800 and Dim 2 gives 6.25, cut to 6.
    const auto r = static_cast<int>(diameter * engine.Width() / (4 * engine.Dim()));
    return std::max(r, 2);
}

}  // namespace

void TCatalogueDotGrid::Clear() {
    cells_.clear();
    width_ = height_ = 0;
}

void TCatalogueDotGrid::Reset(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    // One column and one row more than the size, because a dot on the right or bottom edge counts
    // as inside; without them Put would write past its row or the end.
    width_ = width + 1;
    height_ = height + 1;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

void TCatalogueDotGrid::Put(const TScreenPoint& p, std::uint32_t value) {
    const auto cell =
        static_cast<std::size_t>(p.Y - top_) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(p.X - left_);
    // Tasks running at once can meet in one cell, so it is accessed atomically. Relaxed order is
    // enough, as no other data depends on the cell's value.
    std::atomic_ref<std::uint32_t> slot(cells_[cell]);
    std::uint32_t seen = slot.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen` and the test is made again. The lowest value wins whatever
    // the order of the threads: 9 gives way to 5, and a later 7 changes nothing.
    while ((seen == 0 || value < seen) && !slot.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

void TCatalogueDotGrid::Build(const TSolarSystem& engine) {
    // Done before the tests below, so that a picture without dots leaves an empty grid and not the
    // previous one.
    Reset(engine.Left(), engine.Top(), engine.Width(), engine.Height());
    const TCatalogueBodies& bodies = engine.AsteroidsFullList;
    if (!engine.CanShowObjects() || bodies.Count() == 0) return;
    const TDotProjection projection = engine.CatalogueDotProjection();
    const std::size_t blocks = bodies.BlockCount();
    const std::size_t count = bodies.Count();
    TWorkerPool::Shared().Run(TaskCount(blocks), [&](std::size_t t) {
        // One scratch block per task, so that tasks running at once do not share it.
        TPositionBlock scratch;
        for (std::size_t b = t * BlocksPerTask; b < std::min(blocks, (t + 1) * BlocksPerTask); ++b) {
            PutBlock(projection, bodies.BlockPositions(b, scratch), b, count,
                     [this](const TScreenPoint& p, std::uint32_t value) { Put(p, value); });
        }
    });
}

void TCatalogueDotGrid::Prepare(const TDotGridSource& source) {
    // Must come before Fill, which writes to the cells without sizing them.
    Reset(source.Left, source.Top, source.Width, source.Height);
}

bool TCatalogueDotGrid::Fill(const TDotGridSource& source, TWorkerPool& pool, const std::atomic<bool>& cancelled) {
    const std::size_t blocks = source.Positions.size();
    pool.Run(TaskCount(blocks), [&](std::size_t t) {
        // Looked at once per task, so a task already under way finishes its blocks.
        if (cancelled.load(std::memory_order_relaxed)) return;
        for (std::size_t b = t * BlocksPerTask; b < std::min(blocks, (t + 1) * BlocksPerTask); ++b) {
            PutBlock(source.Projection, source.Positions[b], b, source.Count,
                     [this](const TScreenPoint& p, std::uint32_t value) { Put(p, value); });
        }
    });
    // False means the grid may be only partly filled and must not be used; it is also returned
    // when the flag is raised after the last task has ended.
    return !cancelled.load();
}

std::optional<TDotGridSource> LastPictureDots(const TSolarSystem& engine) {
    const TCatalogueBodies& bodies = engine.AsteroidsFullList;
    const std::span<const TPositionBlock> positions = bodies.CurrentPositions();
    // Without current positions there is no source, even if the list has bodies. The positions are
    // handed on as a span, not copied, so they must stay unchanged while a Fill reads them.
    if (!engine.CanShowObjects() || bodies.Count() == 0 || positions.empty()) return std::nullopt;
    return TDotGridSource{engine.CatalogueDotProjection(),
                          engine.Left(),
                          engine.Top(),
                          engine.Width(),
                          engine.Height(),
                          positions,
                          bodies.Count()};
}

bool TCatalogueDotGrid::Nearest(int x, int y, int radius, std::size_t& index) const {
    if (cells_.empty()) return false;
    long long best = std::numeric_limits<long long>::max();
    std::uint32_t found = 0;
    const int cx = x - left_, cy = y - top_;
    // The search square is clipped to the grid, so a point just outside the picture can still find
    // a dot within the radius.
    for (int row = std::max(0, cy - radius); row <= std::min(height_ - 1, cy + radius); ++row) {
        for (int column = std::max(0, cx - radius); column <= std::min(width_ - 1, cx + radius); ++column) {
            const std::uint32_t value = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                                               static_cast<std::size_t>(column)];
            if (value == 0) continue;
            const long long dx = column - cx, dy = row - cy;
            const long long d2 = dx * dx + dy * dy;
            // Cuts the square to a circle: with radius 3 an offset of (3, 1) gives 10, more than
            // 9, and is passed over.
            if (d2 > static_cast<long long>(radius) * radius) continue;
            // Between equally near dots the lowest catalogue index wins, whatever the direction of
            // the scan.
            if (d2 < best || (d2 == best && value < found)) {
                best = d2;
                found = value;
            }
        }
    }
    if (found == 0) return false;
    index = found - 1;
    return true;
}

TBodyHit BodyAt(const TSolarSystem& engine, int x, int y, int radius, const TCatalogueDotGrid* dots) {
    TNearest nearest;
    constexpr int Dot = 2;
    for (int i = 0; i < PlanetCount; ++i) {
        const TPlanet* planet = engine.Planet(i);
        if (planet == nullptr || !planet->Visible) continue;
        nearest.Offer(engine, x, y, radius, DiscRadius(engine, planet->Diameter), planet->Position, THitKind::Planet,
                      planet->Name, i, 0);
        if (!engine.ShowSatellites) continue;
        for (const auto& satellite : planet->Satellites) {
            // Dim / 200 is 2 pixels at a width of 800, the smallest disc radius of a planet; a
            // satellite that close to its planet is not offered.
            if (!satellite->Visible || satellite->PlanetocentricDistance() < engine.Dim() / 200) continue;
            std::string name = satellite->Name;
            if (!satellite->Designation.empty()) name += " (" + satellite->Designation + ")";
            // The satellite's position is relative to its planet, so the planet's is added.
            nearest.Offer(engine, x, y, radius, Dot, VectorAdd(satellite->Position, planet->Position),
                          THitKind::Satellite, name, -1, 0);
        }
    }
    if (engine.ShowSpacecrafts) {
        for (const auto& spacecraft : engine.SpacecraftsList) {
            // Both ends of the track still count as inside.
            if (!spacecraft->Visible || engine.JD() < spacecraft->Track.Start || engine.JD() > spacecraft->Track.End) {
                continue;
            }
            nearest.Offer(engine, x, y, radius, Dot, spacecraft->PositionOfDate(spacecraft->Position, engine.JD()),
                          THitKind::Spacecraft, spacecraft->Name, -1, 0);
        }
    }
    if (engine.CanShowObjects()) {
        for (std::size_t i = 0; i < engine.AsteroidsList.Count(); ++i) {
            const TOEObject& body = engine.AsteroidsList[i];
            if (!body.Visible || !body.HasEllipticOrbit()) continue;
            // The index given here is into AsteroidsList, that of a catalogue hit into
            // AsteroidsFullList; the kind of the hit tells which list applies.
            nearest.Offer(engine, x, y, radius, Dot, body.Position, THitKind::MinorBody, body.Name, -1, i);
        }
    }
    if (engine.ShowSun) {
        // The Sun is the origin of the positions. Offered last, it loses a tie to any other body.
        nearest.Offer(engine, x, y, radius, Dot, TVector3{}, THitKind::Sun, "Sun", SunCenter, 0);
    }
    // A marker within reach wins over the catalogue's dots, even when a dot is nearer to the
    // point.
    if (nearest.Hit) return nearest.Hit;
    std::size_t index = 0;
    if (dots != nullptr && dots->Nearest(x, y, radius, index)) {
        // The grid stores only the index; the position is read from the engine now, so the grid
        // must belong to the list as it stands.
        return {THitKind::CatalogueBody, std::string(), engine.AsteroidsFullList.Position(index), -1, index};
    }
    return {};
}

}  // namespace kestrane
