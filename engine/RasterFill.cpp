#include "engine/RasterFill.h"

#include <algorithm>

#include "engine/WorkerPool.h"

namespace kestrane {

namespace {

// Rows per task: a band of a 1000-pixel row picture is 128 KB, enough to
// outweigh handing the task to a thread.
constexpr int BandRows = 32;

}  // namespace

void FillRaster(const TPixelRaster& raster, int left, int top, int right, int bottom, TWorkerPool& pool) {
    left = std::max(left, raster.Left);
    top = std::max(top, raster.Top);
    right = std::min(right, raster.Right);
    bottom = std::min(bottom, raster.Bottom);
    if (left >= right || top >= bottom) return;
    const auto bands = static_cast<std::size_t>((bottom - top + BandRows - 1) / BandRows);
    pool.Run(bands, [&](std::size_t band) {
        const int first = top + static_cast<int>(band) * BandRows;
        const int last = std::min(first + BandRows, bottom);
        for (int y = first; y < last; ++y) {
            std::uint32_t* row = raster.Bits + y * raster.Stride;
            std::fill(row + left, row + right, raster.Value);
        }
    });
}

}  // namespace kestrane
