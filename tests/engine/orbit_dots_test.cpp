// The orbit layer computes outlines and dot pixels on the worker pool: the
// picture is the same on one thread and on all threads, every orbit dot lies
// within a pixel of the outline computed in extended precision and projected
// by the view transform, and the satellite outlines computed for a picture
// equal those computed one after another on the drawing thread.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "engine/RecordingCanvas.h"
#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"
#include "engine/qt/QPainterCanvas.h"
#include "ephemeris/Frames.h"
#include "tests/ephemeris/OrbitFixtures.h"

namespace kestrane {
namespace {

constexpr Extended StartJD = 2455197.5L;  // 2010 January 1

class OrbitDotsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "orbit_dots_test";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
    }
    static inline QGuiApplication* app_ = nullptr;

    // The pictures of orbits are the subject here, not the motion: two-body.
    OrbitDotsTest() {
        engine.SetPerturbedMinorBodies(false);
        engine.SetDate(JDToDateRec(0, StartJD));
    }
    ~OrbitDotsTest() override { TWorkerPool::Shared().LimitThreads(std::thread::hardware_concurrency()); }

    // Minor bodies from inside Mercury's orbit to beyond Mars', eccentricities
    // up to 0.95, in `colors` colours taken in turn.
    void AddMinorBodies(int count, int colors) {
        for (int i = 0; i < count; ++i) {
            const TOrbitalElements el =
                Orbit(0.3L + 0.0011L * i, (i % 20) * 0.05L, 0.7L * (i % 50), 3.1L * i, 7.3L * i, 11.9L * i);
            const TColor color = 0x203040 + 0x010203 * (i % colors);
            engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Body " + std::to_string(i), el, color));
        }
        engine.Recalculate();
    }

    // The scene computed and painted into a fresh image, marker size 1.
    QImage Picture() {
        engine.Recalculate();
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(HeadlessFont());
        TQPainterCanvas canvas(painter, image);
        engine.Paint(&canvas, 0, 0, 400, 400, 2, 1);
        engine.ReleaseCanvas(&canvas);
        return image;
    }

    QImage PictureOnOneThread() {
        TWorkerPool::Shared().LimitThreads(1);
        QImage image = Picture();
        TWorkerPool::Shared().LimitThreads(std::thread::hardware_concurrency());
        return image;
    }

    TSolarSystem engine;
};

TEST_F(OrbitDotsTest, SamePictureOnOneThreadAndOnAllThreads) {
    // Thousands of orbits in several colours, each with its apsides and line
    // of nodes drawn before its dots, in more batches than one.
    AddMinorBodies(5000, 7);
    engine.SetDim(3);
    engine.SetRotX(40);
    engine.ShowApsides = true;
    engine.ShowLineOfNodes = true;
    const QImage one = PictureOnOneThread();
    const QImage all = Picture();
    EXPECT_TRUE(one == all);
    // The orbits are there: the first minor bodies' colour covers many pixels.
    const QRgb orbit = qRgb(0x40, 0x30, 0x20);
    int dots = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) dots += one.pixel(x, y) == orbit ? 1 : 0;
    }
    EXPECT_GT(dots, 1000);
}

TEST_F(OrbitDotsTest, SatelliteOrbitsSamePictureOnOneThreadAndOnAllThreads) {
    // Saturn's and Jupiter's systems close up, with every mark of a satellite orbit.
    for (int center : {5, 4}) {
        engine.SetCenterObject(center);
        engine.SetDim(center == 5 ? 0.03L : 0.05L);
        engine.ShowApsides = engine.ShowLineOfNodes = engine.ShowPerpendiculars = true;
        const QImage one = PictureOnOneThread();
        EXPECT_TRUE(one == Picture()) << "centre " << center;
    }
}

TEST_F(OrbitDotsTest, SatelliteOutlinesForThePictureEqualThoseOfTheDrawingThread) {
    // Saturn centred: the picture computes the outlines of the satellite
    // orbits it shows on the pool, and leaves this thread's caches at the date.
    engine.SetCenterObject(5);
    engine.SetDim(0.03L);
    TRecordingCanvas canvas;
    engine.Paint(&canvas, 0, 0, 500, 500, 2, 0);
    EXPECT_EQ(CurrentObliquity().JD, engine.JD());
    EXPECT_EQ(CurrentNutation().JD, engine.JD());

    TSolarSystem serial;
    serial.SetDate(engine.Date());
    const TPlanet& saturn = *engine.Planet(5);
    for (std::size_t i = 0; i < saturn.Satellites.Count(); ++i) {
        const TSatellite& drawn = saturn.Satellites[i];
        const TSatellite& alone = serial.Planet(5)->Satellites[i];
        EXPECT_EQ(drawn.Position, alone.Position) << drawn.Name;
        for (int k = 1; k <= OrbitPointCount; k += 7)
            ASSERT_EQ(drawn.GetOrbitPoint(k), alone.GetOrbitPoint(k)) << drawn.Name;
    }
}

TEST_F(OrbitDotsTest, EveryDotWithinAPixelOfTheExtendedPrecisionOutline) {
    // With Dim 0.7 every orbit of the scene is drawn through points 1 to 359
    // (none is between Dim / 5 and Dim / 2 in size, none more eccentric than
    // 0.7). Each body has a colour of its own; with marker size 0 each dot is
    // one pixel, drawn in the order of the outline's points.
    for (int i = 0; i < PlanetCount; ++i) engine.Planet(i)->Color = 0x000100 * (i + 1);
    for (int i = 0; i < 60; ++i) {
        const TOrbitalElements el = Orbit(0.36L + 0.03L * i, (i % 14) * 0.05L, 2.9L * i, 7.7L * i, 13.1L * i, 5.3L * i);
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Body", el, 0x010000 * (i + 1)));
    }
    engine.ShowSatellites = false;
    // The inner solar system from two sides, and Earth's orbit close up.
    struct Scene {
        TPlane plane;
        int center;
        Extended dim;
        std::size_t dots;  // at least
    };
    for (const Scene& scene : {Scene{TPlane::D3, SunCenter, 0.7L, 2000}, Scene{TPlane::XY, SunCenter, 0.7L, 2000},
                               Scene{TPlane::ZY, 0, 0.05L, 5}}) {
        const auto [plane, center, dim, least] = scene;
        engine.SetPlane(plane);
        engine.SetCenterObject(center);
        engine.SetDim(dim);
        engine.Recalculate();
        TRecordingCanvas canvas;
        engine.Paint(&canvas, 0, 0, 500, 500, 2, 0);
        std::map<TColor, std::vector<TScreenPoint>> drawn;
        for (const TCanvasOp& op : canvas.OpsOfKind(TCanvasOpKind::Pixel)) drawn[op.PixelColor].push_back({op.A, op.B});

        std::size_t checked = 0;
        auto check = [&](const TOrbitalObject& body) {
            std::vector<TScreenPoint> expected;
            const Extended step = 360 / body.Elements.DailyMotion / (OrbitPointCount - 1);
            for (int k = 1; k < OrbitPointCount; ++k) {
                const TVector3 point = ElementsToPosition(body.Elements, engine.JD() + k * step);
                if (!engine.IsInView(point)) continue;
                const TScreenPoint p = engine.WorldToScreen(point);
                if (engine.View().IsInside(p)) expected.push_back(p);
            }
            // The same dots in the same order, each within a pixel.
            const std::vector<TScreenPoint>& dots = drawn[body.Color];
            ASSERT_EQ(dots.size(), expected.size()) << body.Name;
            for (std::size_t i = 0; i < dots.size(); ++i) {
                ASSERT_LE(std::abs(dots[i].X - expected[i].X), 1) << body.Name << ", dot " << i;
                ASSERT_LE(std::abs(dots[i].Y - expected[i].Y), 1) << body.Name << ", dot " << i;
            }
            checked += expected.size();
        };
        for (int i = 0; i < PlanetCount; ++i) check(*engine.Planet(i));
        for (const auto& body : engine.AsteroidsList) check(dynamic_cast<const TAsteroid&>(*body));
        EXPECT_GE(checked, least) << "dim " << static_cast<double>(dim);
    }
}

}  // namespace
}  // namespace kestrane
