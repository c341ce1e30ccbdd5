// The catalogue dots painted into an image: the same picture on one thread
// and on all threads, and the same whether the canvas lends its memory (the
// threads' masks merged into it) or takes the dots in batches through the
// painter, for every marker size, on a catalogue of distinct orbits and on
// one where many bodies share pixels; and the positions the picture keeps
// follow every change of date.

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "engine/SolarSystem.h"
#include "engine/WorkerPool.h"
#include "engine/qt/QPainterCanvas.h"

namespace kestrane {
namespace {

class CatalogueDotsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "catalogue_dots_test";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) app_ = new QGuiApplication(argc, argv);
    }
    static inline QGuiApplication* app_ = nullptr;

    CatalogueDotsTest() {
        engine.SetDate(JDToDateRec(0, 2455200.5L));
        AddOrbits(engine, 100000, 100000);
        engine.SetDim(20);
        engine.SetRotX(30);
    }
    ~CatalogueDotsTest() override { TWorkerPool::Shared().LimitThreads(std::thread::hardware_concurrency()); }

    // `count` bodies on `distinct` orbits (repeated in turn) from the Sun's
    // neighbourhood out to the Kuiper belt, some very eccentric.
    static void AddOrbits(TSolarSystem& to, int count, int distinct) {
        for (int k = 0; k < count; ++k) {
            const int i = k % distinct;
            const Extended a = 0.5L + 40.0L * i / distinct;
            const TOrbitalElements el{
                2459800.5L,         0.3L * (i % 97), 1.7L * i, 2.9L * i, a, 0.9856L / (a * std::sqrt(a)),
                (i % 100) / 101.0L, 0.37L * i};
            to.AsteroidsFullList.Add(el);
        }
    }

    // The scene recomputed and painted with `marker` size dots into a fresh
    // image, through the canvas that writes into the image's memory or
    // through one that only has the painter.
    static QImage Picture(TSolarSystem& scene, bool imageMemory, int marker = 1, bool recalculate = true) {
        if (recalculate) scene.Recalculate();
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        TQPainterCanvas direct(painter, image);
        TQPainterCanvas painterOnly(painter);
        TCanvas& canvas = imageMemory ? static_cast<TCanvas&>(direct) : painterOnly;
        scene.Paint(&canvas, 0, 0, 400, 400, 2, marker);
        scene.ReleaseCanvas(&canvas);
        return image;
    }
    QImage Picture(bool imageMemory) { return Picture(engine, imageMemory); }

    TSolarSystem engine;
};

TEST_F(CatalogueDotsTest, SamePictureOnOneThreadAndOnAllThreads) {
    TWorkerPool::Shared().LimitThreads(1);
    const QImage one = Picture(true);
    TWorkerPool::Shared().LimitThreads(std::thread::hardware_concurrency());
    const QImage all = Picture(true);
    EXPECT_TRUE(one == all);
    // The dots are there: the minor bodies' colour covers many pixels.
    const QRgb dot = qRgb(0x80, 0x80, 0);
    int dots = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) dots += one.pixel(x, y) == dot ? 1 : 0;
    }
    EXPECT_GT(dots, 10000);
}

TEST_F(CatalogueDotsTest, SamePictureThroughImageMemoryAndThroughBatches) {
    EXPECT_TRUE(Picture(true) == Picture(false));
}

TEST_F(CatalogueDotsTest, MaskedDotsEqualThePaintersForEveryMarkerAndSharedPixels) {
    struct Case {
        int distinct;  // orbits among the 60,000 bodies
        int marker;
        Extended dim;  // 0.8 AU: many dots outside the picture, a few beyond its edge by one pixel
    };
    for (const Case c : {Case{60000, 0, 20}, Case{60000, 2, 20}, Case{60000, 1, 0.8L}, Case{60000, 2, 0.8L},
                         Case{37, 0, 20}, Case{37, 1, 20}, Case{37, 2, 3}}) {
        TSolarSystem scene;
        scene.SetDate(JDToDateRec(0, 2455200.5L));
        AddOrbits(scene, 60000, c.distinct);
        scene.SetDim(c.dim);
        scene.SetRotX(30);
        const QImage painted = Picture(scene, false, c.marker);
        TWorkerPool::Shared().LimitThreads(1);
        const QImage one = Picture(scene, true, c.marker);
        TWorkerPool::Shared().LimitThreads(std::thread::hardware_concurrency());
        const QImage all = Picture(scene, true, c.marker);
        EXPECT_TRUE(one == painted) << c.distinct << " " << c.marker << " " << static_cast<double>(c.dim);
        EXPECT_TRUE(all == painted) << c.distinct << " " << c.marker << " " << static_cast<double>(c.dim);
    }
}

TEST_F(CatalogueDotsTest, KeptPositionsFollowTheDateAndServeAChangeOfView) {
    // Painted on 2010 January 4, then the view changed: the same pictures as
    // a scene that never saw another date or view.
    Picture(true);
    engine.SetDate(JDToDateRec(0, 2455200.5L + 3));
    const QImage stepped = Picture(engine, true, 1, false);
    engine.SetRotX(50);
    const QImage turned = Picture(engine, true, 1, false);
    EXPECT_TRUE(engine.AsteroidsFullList.PositionsCurrent());

    TSolarSystem fresh;
    fresh.SetDate(JDToDateRec(0, 2455200.5L + 3));
    AddOrbits(fresh, 100000, 100000);
    fresh.SetDim(20);
    fresh.SetRotX(30);
    fresh.AsteroidsFullList.SetKeepPositions(false);
    EXPECT_TRUE(Picture(fresh, true) == stepped);
    EXPECT_FALSE(fresh.AsteroidsFullList.PositionsCurrent()) << "nothing kept";
    fresh.SetRotX(50);
    EXPECT_TRUE(Picture(fresh, true) == turned);
    EXPECT_FALSE(stepped == turned);
}

}  // namespace
}  // namespace kestrane
