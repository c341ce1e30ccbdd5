#pragma once
// A rectangle of a pixel raster filled with the raster's colour, in bands of
// rows on the worker pool. A picture's background is the largest single store
// of a frame (4 MB at 1000 x 1000); filled on one thread it is the part of a
// frame that does not get faster with more cores.

#include "engine/Canvas.h"

namespace kestrane {

class TWorkerPool;

// Sets raster.Value in every pixel of [left, right) x [top, bottom) that lies
// within the raster's rectangle.
void FillRaster(const TPixelRaster& raster, int left, int top, int right, int bottom, TWorkerPool& pool);

}  // namespace kestrane
