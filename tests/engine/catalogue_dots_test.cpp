// The catalogue dots painted into an image: the same picture on one thread
// and on all threads, and the same whether the canvas lends its memory or
// takes the dots in batches.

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
        // Orbits from the Sun's neighbourhood out to the Kuiper belt, some very eccentric.
        for (int i = 0; i < 100000; ++i) {
            const Extended a = 0.5L + 0.0004L * i;
            const TOrbitalElements el{
                2459800.5L,         0.3L * (i % 97), 1.7L * i, 2.9L * i, a, 0.9856L / (a * std::sqrt(a)),
                (i % 100) / 101.0L, 0.37L * i};
            engine.AsteroidsFullList.Add(el);
        }
        engine.SetDim(20);
        engine.SetRotX(30);
    }
    ~CatalogueDotsTest() override { TWorkerPool::Shared().LimitThreads(std::thread::hardware_concurrency()); }

    // The scene recomputed and painted with marker size 1 into a fresh image,
    // through the canvas that writes into the image's memory or through one
    // that only has the painter.
    QImage Picture(bool imageMemory) {
        engine.Recalculate();
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        TQPainterCanvas direct(painter, image);
        TQPainterCanvas painterOnly(painter);
        TCanvas& canvas = imageMemory ? static_cast<TCanvas&>(direct) : painterOnly;
        engine.Paint(&canvas, 0, 0, 400, 400, 2, 1);
        engine.ReleaseCanvas(&canvas);
        return image;
    }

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

}  // namespace
}  // namespace kestrane
