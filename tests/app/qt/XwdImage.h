/*
 * Decodes a dump held whole in memory: the header is read as big-endian words and checked, then
 * each pixel is put together from its bytes, split by the header's colour masks and written to an
 * RGB32 image. BigEndian32 serves the header, while pixel bytes follow the byte order the header
 * names. A dump that fails the checks gives a null QImage, which the tools test before using it.
 */
#pragma once
// An xwd screen dump (TrueColor, 24 or 32 bits per pixel) as an image, for
// the end-to-end tools that look at the screen of the virtual X server.

#include <QImage>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace kestrane::testing {

inline std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Counts the zero bits below the mask's lowest set bit: 0x00FF0000 gives 16. An empty mask gives
// 0, as the test for zero ends the loop.
inline int Shift(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// An xwd screen dump of a TrueColor visual (24 or 32 bits per pixel).
inline QImage ReadXwd(const char* name) {
    std::ifstream file(name, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The 25 header words take 100 bytes. A file that could not be opened leaves the vector empty
    // and ends here too.
    if (bytes.size() < 100) return {};
    std::uint32_t header[25];
    for (int i = 0; i < 25; ++i) header[i] = BigEndian32(&bytes[static_cast<std::size_t>(4 * i)]);
    const std::uint32_t headerSize = header[0], width = header[4], height = header[5], byteOrder = header[7];
    const std::uint32_t bitsPerPixel = header[11], bytesPerLine = header[12];
    const std::uint32_t redMask = header[14], greenMask = header[15], blueMask = header[16], colors = header[19];
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    // The pixels follow the header and a table of 12 bytes a colour: 100 + 256 * 12 = 3172.
    const std::size_t start = std::size_t{headerSize} + std::size_t{colors} * 12;
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || start + std::size_t{bytesPerLine} * height > bytes.size()) {
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* line = &bytes[start + std::size_t{y} * bytesPerLine];
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = line + x * bytesPerPixel;
            std::uint32_t value = 0;
            for (std::size_t k = 0; k < bytesPerPixel; ++k) {
                // Bytes 11 22 33 (hex) become 0x332211 when byteOrder is 0, else 0x112233.
                const std::size_t shift = byteOrder == 0 ? 8 * k : 8 * (bytesPerPixel - 1 - k);
                value |= std::uint32_t{p[k]} << shift;
            }
            out[x] = qRgb(static_cast<int>((value & redMask) >> Shift(redMask)),
                          static_cast<int>((value & greenMask) >> Shift(greenMask)),
                          static_cast<int>((value & blueMask) >> Shift(blueMask)));
        }
    }
    return image;
}

}  // namespace kestrane::testing
