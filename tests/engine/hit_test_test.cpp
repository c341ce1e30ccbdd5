// What lies under a pixel of the last picture: the planets, the Sun and the
// named minor bodies at their markers (and not beside them), the body number
// of a possible centre, and the catalogue dots against a search of every
// dot's pixel, where a panned and zoomed picture drew them; the dots' grid
// built on another thread, which a question right after a picture never
// waits for and a new picture or computation stops.

#include "engine/HitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>

#include "engine/BackgroundDotGrid.h"
#include "engine/WorkerPool.h"

#include "engine/DotProjection.h"
#include "engine/RecordingCanvas.h"

namespace kestrane {
namespace {

class HitTestTest : public ::testing::Test {
protected:
    HitTestTest() {
        engine.SetDate(JDToDateRec(0, 2451545.0L));
        engine.SetDim(2);
        engine.SetPlane(TPlane::XY);
        engine.SetRotX(0);
    }
    void Paint() {
        TRecordingCanvas canvas;
        engine.Paint(&canvas, 10, 20, 500, 500, 2, 0);
        engine.ReleaseCanvas(&canvas);
    }
    TScreenPoint PixelOf(const TVector3& position) const { return engine.WorldToScreen(position); }
    // The picture of the catalogue dots alone (the markers are not looked at)
    // and its grid.
    void PaintOnlyDots(TCatalogueDotGrid& grid) {
        for (int i = 0; i < PlanetCount; ++i) engine.Planet(i)->Visible = false;
        engine.ShowSun = false;
        Paint();
        grid.Build(engine);
    }

    TSolarSystem engine;
};

TEST_F(HitTestTest, AMarkerIsFoundAtItsPixelAndNotFarBeside) {
    Paint();
    struct TCase {
        int Body;
        const char* Name;
    };
    for (const TCase c : {TCase{3, "Mars"}, TCase{0, "Earth"}, TCase{2, "Venus"}}) {
        const TScreenPoint p = PixelOf(engine.Planet(c.Body)->Position);
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{3, -2}}) {
            const TBodyHit hit = BodyAt(engine, p.X + dx, p.Y + dy, 4);
            ASSERT_EQ(hit.Kind, THitKind::Planet) << c.Name;
            EXPECT_EQ(hit.Name, c.Name);
            EXPECT_EQ(hit.CenterBody, c.Body);
        }
        const TBodyHit beside = BodyAt(engine, p.X + 40, p.Y + 40, 4);
        EXPECT_NE(beside.Name, c.Name);
    }
    const TScreenPoint sun = PixelOf({});
    const TBodyHit hit = BodyAt(engine, sun.X, sun.Y, 4);
    EXPECT_EQ(hit.Kind, THitKind::Sun);
    EXPECT_EQ(hit.CenterBody, SunCenter);
    // A hidden planet is not found.
    engine.Planet(3)->Visible = false;
    const TScreenPoint mars = PixelOf(engine.Planet(3)->Position);
    EXPECT_NE(BodyAt(engine, mars.X, mars.Y, 4).Name, "Mars");
    // Outside the picture there is nothing.
    EXPECT_FALSE(BodyAt(engine, 5, 5, 4));
}

TEST_F(HitTestTest, ANamedMinorBodyIsFoundWithItsPlaceInTheList) {
    const TOrbitalElements el{2451545.0L, 10.6L, 80.3L, 153.9L, 2.767L, 0.2141L, 0.0785L, 160};
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Ceres", el, 0x008080));
    engine.SetDim(4);
    engine.Recalculate();
    Paint();
    const TScreenPoint p = PixelOf(engine.AsteroidsList[0].Position);
    const TBodyHit hit = BodyAt(engine, p.X + 1, p.Y, 3);
    ASSERT_EQ(hit.Kind, THitKind::MinorBody);
    EXPECT_EQ(hit.Name, "Ceres");
    EXPECT_EQ(hit.Index, 0u);
    EXPECT_EQ(hit.CenterBody, -1);
}

// A belt of `count` catalogue bodies in the tilted 3D view, the markers hidden
// so that only the dots are looked at.
void ShowCatalogueOnly(TSolarSystem& engine, int count) {
    for (int i = 0; i < count; ++i) {
        const Extended a = 1.2L + 0.0001L * i;
        engine.AsteroidsFullList.Add({2451545.0L, 0.3L * (i % 97), 1.7L * i, 2.9L * i, a, 0.9856L / (a * std::sqrt(a)),
                                      (i % 30) / 101.0L, 0.37L * i});
    }
    engine.SetPlane(TPlane::D3);
    engine.SetRotX(40);
    engine.Recalculate();
    for (int i = 0; i < PlanetCount; ++i) engine.Planet(i)->Visible = false;
    engine.ShowSun = false;
}

TEST_F(HitTestTest, TheNearestCatalogueDotIsTheOneASearchOfEveryDotFinds) {
    ShowCatalogueOnly(engine, 20000);
    Paint();
    TCatalogueDotGrid grid;
    PaintOnlyDots(grid);

    const TDotProjection projection = engine.CatalogueDotProjection();
    std::vector<std::pair<TScreenPoint, std::size_t>> dots;
    for (std::size_t i = 0; i < engine.AsteroidsFullList.Count(); ++i) {
        const TVector3 r = engine.AsteroidsFullList.Position(i);
        TScreenPoint p;
        if (projection.Pixel(static_cast<double>(r.X), static_cast<double>(r.Y), static_cast<double>(r.Z), p)) {
            dots.emplace_back(p, i);
        }
    }
    ASSERT_GT(dots.size(), 1000u);
    const int radius = 3;
    int found = 0;
    for (int y = 20; y <= 520; y += 7) {
        for (int x = 10; x <= 510; x += 7) {
            long long best = radius * radius + 1;
            std::size_t expected = 0;
            for (const auto& [p, i] : dots) {
                const long long d2 =
                    static_cast<long long>(p.X - x) * (p.X - x) + static_cast<long long>(p.Y - y) * (p.Y - y);
                if (d2 < best || (d2 == best && i < expected)) {
                    best = d2;
                    expected = i;
                }
            }
            const TBodyHit hit = BodyAt(engine, x, y, radius, &grid);
            if (best > radius * radius) {
                EXPECT_FALSE(hit) << x << "," << y;
                continue;
            }
            ++found;
            ASSERT_EQ(hit.Kind, THitKind::CatalogueBody) << x << "," << y;
            EXPECT_EQ(hit.Index, expected) << x << "," << y;
        }
    }
    EXPECT_GT(found, 100);
    // Without a grid the dots are not looked at.
    EXPECT_FALSE(BodyAt(engine, dots[0].first.X, dots[0].first.Y, radius));
}

// The grid built on another thread, with the builds held back until the
// test runs them: the thread's work at a moment the test chooses.
class BackgroundDotGridTest : public HitTestTest {
protected:
    BackgroundDotGridTest() {
        ShowCatalogueOnly(engine, 3000);
        Paint();
        reference.Build(engine);
    }
    // A pixel with a dot under it and that dot's index.
    std::pair<TScreenPoint, std::size_t> SomeDot() const {
        const TDotProjection projection = engine.CatalogueDotProjection();
        for (std::size_t i = 0; i < engine.AsteroidsFullList.Count(); ++i) {
            const TVector3 r = engine.AsteroidsFullList.Position(i);
            TScreenPoint p;
            if (projection.Pixel(static_cast<double>(r.X), static_cast<double>(r.Y), static_cast<double>(r.Z), p)) {
                std::size_t index = 0;
                if (reference.Nearest(p.X, p.Y, 0, index)) return {p, index};
            }
        }
        ADD_FAILURE() << "no dot in the picture";
        return {};
    }
    void RunBuilds() {
        auto held = std::move(builds);
        builds.clear();
        for (auto& build : held) build();
    }

    TCatalogueDotGrid reference;
    TWorkerPool pool{2};
    std::vector<std::function<void()>> builds;
    int readies = 0;
    TBackgroundDotGrid grid{engine, [this] { ++readies; },
                            [this](std::function<void()> build) { builds.push_back(std::move(build)); }, &pool};
};

TEST_F(BackgroundDotGridTest, AQuestionRightAfterAPictureGetsTheMarkersAloneUntilTheGridIsBuilt) {
    grid.PictureChanged();
    const auto [dot, index] = SomeDot();
    // The question does not wait: no grid yet, one build started, and
    // asking again starts no second one.
    EXPECT_EQ(grid.Grid(), nullptr);
    EXPECT_EQ(grid.Grid(), nullptr);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_FALSE(BodyAt(engine, dot.X, dot.Y, 2, grid.Grid()));

    RunBuilds();
    EXPECT_EQ(readies, 1);
    const TCatalogueDotGrid* built = grid.Grid();
    ASSERT_NE(built, nullptr);
    const TBodyHit hit = BodyAt(engine, dot.X, dot.Y, 2, built);
    ASSERT_EQ(hit.Kind, THitKind::CatalogueBody);
    EXPECT_EQ(hit.Index, index);
    // The same answers as the grid built in place, all over the picture.
    for (int y = 20; y <= 520; y += 11) {
        for (int x = 10; x <= 510; x += 11) {
            std::size_t expected = 0, got = 0;
            const bool found = reference.Nearest(x, y, 3, expected);
            ASSERT_EQ(built->Nearest(x, y, 3, got), found) << x << "," << y;
            if (found) {
                EXPECT_EQ(got, expected) << x << "," << y;
            }
        }
    }
    // A grid once built serves every later question of the picture.
    EXPECT_EQ(grid.Grid(), built);
    EXPECT_TRUE(builds.empty());
}

TEST_F(BackgroundDotGridTest, ANewPictureAComputationOrANewListStopsTheBuildAndTheNextQuestionStartsAnother) {
    struct TCase {
        const char* What;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        {"a new picture",
         [this] {
             Paint();
             grid.PictureChanged();
         }},
        {"a computation", [this] { engine.Recalculate(); }},
        {"the list emptied", [this] { engine.StopCatalogueReader(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        readies = 0;
        builds.clear();
        grid.PictureChanged();
        ASSERT_EQ(grid.Grid(), nullptr);
        ASSERT_EQ(builds.size(), 1u);
        auto stale = std::move(builds.front());
        builds.clear();
        c.Change();
        // The stopped build reads nothing when its thread comes to it.
        stale();
        EXPECT_EQ(readies, 0);
        EXPECT_EQ(grid.Grid(), nullptr);
        ASSERT_EQ(builds.size(), 1u);
        RunBuilds();
        EXPECT_EQ(readies, 1);
        EXPECT_NE(grid.Grid(), nullptr);
    }
    // A grid already built stays through a computation but not a new picture.
    engine.Recalculate();
    EXPECT_NE(grid.Grid(), nullptr);
    Paint();
    grid.PictureChanged();
    EXPECT_EQ(grid.Grid(), nullptr);
}

TEST_F(BackgroundDotGridTest, APictureWithoutCatalogueDotsStartsNoBuild) {
    grid.PictureChanged();
    engine.AsteroidsFullList.Clear();
    Paint();
    grid.PictureChanged();
    EXPECT_EQ(grid.Grid(), nullptr);
    EXPECT_TRUE(builds.empty());
}

TEST_F(BackgroundDotGridTest, ABuildCancelledBeforeItsTasksPutsNoDot) {
    const std::optional<TDotGridSource> source = LastPictureDots(engine);
    ASSERT_TRUE(source);
    const auto [dot, index] = SomeDot();
    TCatalogueDotGrid cancelled;
    const std::atomic<bool> stop{true};
    cancelled.Prepare(*source);
    EXPECT_FALSE(cancelled.Fill(*source, pool, stop));
    std::size_t found = 0;
    EXPECT_FALSE(cancelled.Nearest(dot.X, dot.Y, 2, found));
    TCatalogueDotGrid complete;
    complete.Prepare(*source);
    EXPECT_TRUE(complete.Fill(*source, pool, std::atomic<bool>{false}));
    ASSERT_TRUE(complete.Nearest(dot.X, dot.Y, 0, found));
    EXPECT_EQ(found, index);
}

TEST_F(HitTestTest, TheGridsOwnThreadBuildsItAndSaysWhenItIsReady) {
    ShowCatalogueOnly(engine, 3000);
    Paint();
    std::promise<void> ready;
    std::atomic<int> readies{0};
    TBackgroundDotGrid grid(engine, [&] {
        if (readies.fetch_add(1) == 0) ready.set_value();
    });
    EXPECT_EQ(grid.Grid(), nullptr);
    ready.get_future().wait();
    EXPECT_NE(grid.Grid(), nullptr);
    // A new picture while the next build may be running stops it safely.
    grid.PictureChanged();
    EXPECT_EQ(grid.Grid(), nullptr);
    Paint();
}

TEST_F(HitTestTest, AfterAPanAndAZoomTheBodiesAreFoundWhereTheyAreDrawn) {
    for (int i = 0; i < 5000; ++i) {
        const Extended a = 1.3L + 0.0002L * i;
        engine.AsteroidsFullList.Add({2451545.0L, 0.3L * (i % 97), 1.7L * i, 2.9L * i, a, 0.9856L / (a * std::sqrt(a)),
                                      (i % 30) / 101.0L, 0.37L * i});
    }
    engine.Recalculate();
    Paint();
    const TScreenPoint before = PixelOf(engine.Planet(3)->Position);
    // 120 pixels left and 60 down, then zoomed in around (300, 200).
    engine.PanByFraction(-120.0L / 500, 60.0L / 500);
    engine.SetDimAround(1.2L, (300 - 10) / 500.0L, (200 - 20) / 500.0L);
    TRecordingCanvas canvas;
    engine.Paint(&canvas, 10, 20, 500, 500, 2, 0);
    engine.ReleaseCanvas(&canvas);
    const TScreenPoint mars = PixelOf(engine.Planet(3)->Position);
    ASSERT_TRUE(engine.View().IsInside(mars));
    ASSERT_GT(std::abs(mars.X - before.X) + std::abs(mars.Y - before.Y), 50);
    // Drawn there: a disc around that pixel.
    bool drawn = false;
    for (const auto& op : canvas.OpsOfKind(TCanvasOpKind::Ellipse)) {
        drawn = drawn || ((op.A + op.C) / 2 == mars.X && (op.B + op.D) / 2 == mars.Y);
    }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(BodyAt(engine, mars.X, mars.Y, 4).Name, "Mars");
    EXPECT_NE(BodyAt(engine, before.X, before.Y, 4).Name, "Mars");

    // The dots of the grid lie where the picture's projection puts them.
    TCatalogueDotGrid grid;
    PaintOnlyDots(grid);
    const TDotProjection projection = engine.CatalogueDotProjection();
    int checked = 0;
    for (std::size_t i = 0; i < engine.AsteroidsFullList.Count(); i += 7) {
        const TVector3 r = engine.AsteroidsFullList.Position(i);
        TScreenPoint p;
        if (!projection.Pixel(static_cast<double>(r.X), static_cast<double>(r.Y), static_cast<double>(r.Z), p))
            continue;
        const TBodyHit hit = BodyAt(engine, p.X, p.Y, 0, &grid);
        ASSERT_EQ(hit.Kind, THitKind::CatalogueBody);
        EXPECT_LE(hit.Index, i);
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace kestrane
