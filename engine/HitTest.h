#pragma once
// What lies under a pixel of the last picture: the Sun, a planet, a
// satellite, a spacecraft, a named minor body, or one of the catalogue dots
// of "Show all objects". The markers are found by projecting the few bodies
// of the scene again; the dots, which come by the million, through a grid
// of the picture's pixels built once per picture (by the main window on
// another thread, engine/BackgroundDotGrid.h), so that hovering never slows
// a frame and each question is a look at the pixels around the mouse.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/SolarSystem.h"

namespace kestrane {

enum class THitKind { None, Sun, Planet, Satellite, Spacecraft, MinorBody, CatalogueBody };

struct TBodyHit {
    THitKind Kind = THitKind::None;
    std::string Name;     // empty for a catalogue dot (the catalogue knows its name)
    TVector3 Position{};  // heliocentric, AU, ecliptic and equinox of date
    // The body number (0 Earth .. 8 Pluto, 9 the Sun) when the body can be
    // the centre of the view; -1 otherwise.
    int CenterBody = -1;
    // The place in AsteroidsList (MinorBody) or AsteroidsFullList (CatalogueBody).
    std::size_t Index = 0;
    explicit operator bool() const { return Kind != THitKind::None; }
};

class TWorkerPool;

// What a grid of the catalogue dots is built from, taken from the engine
// right after a picture: the picture's rectangle and dot projection and the
// positions it drew, which the list keeps until the engine computes again.
struct TDotGridSource {
    TDotProjection Projection;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::span<const TPositionBlock> Positions;  // KeplerLanes bodies a block
    std::size_t Count = 0;                      // bodies in Positions
};
// The source of engine's last picture; nothing when it shows no catalogue
// dots or the list does not keep the positions it drew.
std::optional<TDotGridSource> LastPictureDots(const TSolarSystem& engine);

// The pixels of the last picture's catalogue dots, each holding the lowest
// index of the bodies drawn there.
class TCatalogueDotGrid {
public:
    // Projects every body of engine.AsteroidsFullList as the last picture
    // drew it (its rectangle and view), on the worker pool.
    void Build(const TSolarSystem& engine);
    // The same from a source in two steps, for a build on another thread:
    // Prepare sizes the grid to the source's picture, empty, without reading
    // its positions; Fill projects them on `pool`, skipping the tasks not
    // begun when `cancelled` turns true, and is then false (the grid incomplete).
    void Prepare(const TDotGridSource& source);
    bool Fill(const TDotGridSource& source, TWorkerPool& pool, const std::atomic<bool>& cancelled);
    // The index of the dot nearest to (x, y) within `radius` pixels (the
    // lowest index among equally near ones); false when there is none.
    bool Nearest(int x, int y, int radius, std::size_t& index) const;
    void Clear();

private:
    // Sizes the grid to the picture, empty.
    void Reset(int left, int top, int width, int height);
    // Marks pixel p with `value` (index + 1) unless a lower one is there,
    // whichever thread comes first.
    void Put(const TScreenPoint& p, std::uint32_t value);

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint32_t> cells_;  // index + 1; 0 for no dot
};

// The body nearest to (x, y) within `radius` pixels of its marker, as the
// last picture drew it: the markers first (they lie over the dots), else
// the nearest dot of `dots` when given (built for the same picture).
TBodyHit BodyAt(const TSolarSystem& engine, int x, int y, int radius, const TCatalogueDotGrid* dots = nullptr);

}  // namespace kestrane
