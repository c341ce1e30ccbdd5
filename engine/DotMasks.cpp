/*
 * Gathers dots as bits in one mask per slot and ORs the masks together into the picture's memory.
 * Begin lays the masts out for a raster, Set fills them and MergeInto paints and zeroes them, in
 * that order. Whether the last merge finished decides if Begin can reuse the masks as they are.
 */
#include "engine/DotMasks.h"

#include <algorithm>
#include <bit>

#include "engine/WorkerPool.h"

namespace kestrane {

namespace {

constexpr std::size_t WordsPerCacheLine = 8;
// Rows per task of the merge.
constexpr int MergeRows = 16;

}  // namespace

void TDotMasks::Begin(const TPixelRaster& raster, std::size_t slots) {
    const int width = std::max(raster.Right - raster.Left, 0);
    const int height = std::max(raster.Bottom - raster.Top, 0);
    // Rounded up to 512 pixels, eight words: a width of 1000 takes 16 words.
    const std::size_t rowWords =
        (static_cast<std::size_t>(width) + 64 * WordsPerCacheLine - 1) / (64 * WordsPerCacheLine) * WordsPerCacheLine;
    const std::size_t slotWords = rowWords * static_cast<std::size_t>(height) + WordsPerCacheLine;
    left_ = raster.Left;
    top_ = raster.Top;
    right_ = raster.Left + width;
    bottom_ = raster.Top + height;
    // Fewer slots than before keep the old count, so the layout stays and the merge still covers
    // every mask.
    if (!clean_ || rowWords != rowWords_ || slotWords != slotWords_ || slots > slots_) {
        // New masks, all clear.
        rowWords_ = rowWords;
        slotWords_ = slotWords;
        slots_ = std::max(slots, slots_);
        bits_.assign(slots_ * slotWords_, 0);
    }
    clean_ = false;
}

void TDotMasks::MergeInto(const TPixelRaster& raster, TWorkerPool& pool) {
    const int height = bottom_ - top_;
    // 40 rows make three bands, the last of 8 rows. No row lies in two bands, so tasks never write
    // the same word or pixel.
    const auto bands = static_cast<std::size_t>((height + MergeRows - 1) / MergeRows);
    pool.Run(bands, [&](std::size_t band) {
        const int firstRow = static_cast<int>(band) * MergeRows;
        const int lastRow = std::min(firstRow + MergeRows, height);
        for (int r = firstRow; r < lastRow; ++r) {
            const std::size_t rowStart = static_cast<std::size_t>(r) * rowWords_;
            // The raster must cover the rectangle given to Begin, whose offsets are used here.
            std::uint32_t* pixels = raster.Bits + (top_ + r) * raster.Stride + left_;
            for (std::size_t w = 0; w < rowWords_; ++w) {
                std::uint64_t any = 0;
                for (std::size_t s = 0; s < slots_; ++s) any |= bits_[s * slotWords_ + rowStart + w];
                if (any == 0) continue;
                for (std::size_t s = 0; s < slots_; ++s) bits_[s * slotWords_ + rowStart + w] = 0;
                // Each round paints the lowest set bit and clears it: binary 10100 paints pixels 2
                // and 4 of the word.
                for (; any != 0; any &= any - 1)
                    pixels[64 * w + static_cast<std::size_t>(std::countr_zero(any))] = raster.Value;
            }
        }
    });
    clean_ = true;
}

}  // namespace kestrane
