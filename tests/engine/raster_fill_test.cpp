// A rectangle filled into a pixel raster on the worker pool: exactly the
// pixels of the rectangle within the raster, the same pixels as the QPainter
// canvas's own fill.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <QImage>
#include <QPainter>

#include "engine/RasterFill.h"
#include "engine/WorkerPool.h"
#include "engine/qt/QPainterCanvas.h"

namespace kestrane {
namespace {

// Tests FillRaster twice: on a plain array, where the expected value of a pixel follows from the
// bounds, and on an image, against what FillRect paints under the same clip. The first test builds
// its raster by hand and the second takes it from the canvas, so there the canvas's clip and
// colour conversion are tested as well.
constexpr std::uint32_t Untouched = 0x12345678;
constexpr std::uint32_t Filled = 0xFF00FF00;

TEST(RasterFillTest, SetsTheRectangleWithinTheRasterAndNothingElse) {
    struct TCase {
        int Left, Top, Right, Bottom;
    };
    // Raster [5, 65) x [3, 47) of a 70 x 50 memory with 80 pixels a row.
    for (const TCase& c : {TCase{-10, 10, 100, 40}, TCase{0, 0, 70, 50}, TCase{20, 20, 21, 21}, TCase{30, 30, 30, 40},
                           TCase{60, 40, 10, 10}, TCase{66, 0, 90, 50}}) {
        for (const std::size_t threads : {std::size_t{1}, std::size_t{3}}) {
            // Rows are 80 long but the raster ends at column 65, so a fill that runs over an edge
            // changes an untouched pixel and is found.
            std::vector<std::uint32_t> memory(80 * 50, Untouched);
            // The pointer is to pixel 0,0 of the memory, not to the raster's corner; the check
            // below indexes the same way.
            const TPixelRaster raster{memory.data(), 80, 5, 3, 65, 47, Filled};
            TWorkerPool pool(threads);
            FillRaster(raster, c.Left, c.Top, c.Right, c.Bottom, pool);
            for (int y = 0; y < 50; ++y) {
                for (int x = 0; x < 80; ++x) {
                    // Right and bottom are exclusive: 20,20 to 21,21 is one pixel, and 60,40 to
                    // 10,10 none.
                    const bool inside = x >= 5 && x < 65 && y >= 3 && y < 47 && x >= c.Left && x < c.Right &&
                                        y >= c.Top && y < c.Bottom;
                    ASSERT_EQ(memory[static_cast<std::size_t>(y * 80 + x)], inside ? Filled : Untouched)
                        << "pixel " << x << "," << y << " of rectangle " << c.Left << "," << c.Top << " - " << c.Right
                        << "," << c.Bottom << " on " << threads << " threads";
                }
            }
        }
    }
}

TEST(RasterFillTest, GivesTheCanvasFillsPixels) {
    for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB32}) {
        QImage byPainter(300, 200, format), byRaster(300, 200, format);
        byPainter.fill(Qt::gray);
        byRaster.fill(Qt::gray);
        const TColor background = 0x203040;
        {
            QPainter painter(&byPainter);
            TQPainterCanvas canvas(painter, byPainter);
            canvas.SetClipRect(10, 20, 290, 180);
            canvas.SetBrushColor(background);
            canvas.FillRect(0, 0, 250, 300);
        }
        {
            QPainter painter(&byRaster);
            TQPainterCanvas canvas(painter, byRaster);
            canvas.SetClipRect(10, 20, 290, 180);
            TPixelRaster raster;
            // FillRaster takes no clip, so the raster's own bounds must carry it.
            ASSERT_TRUE(canvas.PixelRaster(background, raster));
            TWorkerPool pool(4);
            FillRaster(raster, 0, 0, 250, 300, pool);
        }
        EXPECT_EQ(byPainter, byRaster) << "format " << format;
    }
}

}  // namespace
}  // namespace kestrane
