#pragma once
// The catalogue's dots gathered without threads writing into one another's
// memory: each thread of the worker pool sets the pixels of its dots as bits
// of a mask of its own (one bit a pixel, 125 KB for a million pixels, which
// stays in the core's cache), and the masks are then merged, band of rows by
// band of rows on the pool, into the picture, where every pixel set in any
// mask takes the dots' colour. Setting a pixel twice costs nothing more, so
// this is as fast when thousands of bodies share a pixel as when each lights
// its own. The masks are kept between pictures, cleared by the merge.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Canvas.h"

namespace kestrane {

class TWorkerPool;

class TDotMasks {
public:
    // Empty masks for slots 0 .. slots - 1 over the rectangle that `raster` lets be set.
    void Begin(const TPixelRaster& raster, std::size_t slots);

    // Sets pixel (x, y) in the mask of `slot`; a pixel outside the rectangle is ignored.
    void Set(std::size_t slot, int x, int y) {
        if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return;
        const auto bit = static_cast<std::size_t>(x - left_);
        std::uint64_t* row = bits_.data() + slot * slotWords_ + static_cast<std::size_t>(y - top_) * rowWords_;
        row[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }

    // Every pixel set in any mask set to raster.Value, on the pool's threads;
    // the masks are empty afterwards.
    void MergeInto(const TPixelRaster& raster, TWorkerPool& pool);

private:
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    std::size_t slots_ = 0;
    std::size_t rowWords_ = 0;   // a whole number of cache lines
    std::size_t slotWords_ = 0;  // the rows, and a cache line between two masks
    std::vector<std::uint64_t> bits_;
    bool clean_ = true;  // false from Begin to the end of a merge, so that a picture cut short is not left over
};

}  // namespace kestrane
