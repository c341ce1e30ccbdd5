// Compares the paint area on an X screen with the picture of --render:
//
//   kx_compare_screenshot SCREEN.xwd EXPECTED.png LEFT TOP MASKWIDTH MASKHEIGHT ACTUAL.png
//
// Cuts the square of EXPECTED's size at (LEFT, TOP) out of the screen dump
// (xwd's format, TrueColor), writes it to ACTUAL.png and compares it pixel by
// pixel with EXPECTED, leaving out the top-left MASKWIDTH x MASKHEIGHT box
// where --render writes its two header lines. Exit status 0 when the two are
// equal there, 1 when they differ, 2 when a file cannot be read.

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

int Shift(std::uint32_t mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// An xwd screen dump of a TrueColor visual (24 or 32 bits per pixel).
QImage ReadXwd(const char* name) {
    std::ifstream file(name, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 100) return {};
    std::uint32_t header[25];
    for (int i = 0; i < 25; ++i) header[i] = BigEndian32(&bytes[static_cast<std::size_t>(4 * i)]);
    const std::uint32_t headerSize = header[0], width = header[4], height = header[5], byteOrder = header[7];
    const std::uint32_t bitsPerPixel = header[11], bytesPerLine = header[12];
    const std::uint32_t redMask = header[14], greenMask = header[15], blueMask = header[16], colors = header[19];
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: %s SCREEN.xwd EXPECTED.png LEFT TOP MASKWIDTH MASKHEIGHT ACTUAL.png\n", argv[0]);
        return 2;
    }
    QCoreApplication application(argc, argv);
    const QImage screen = ReadXwd(argv[1]);
    const QImage expected = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || expected.isNull()) {
        std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const QRect area(std::atoi(argv[3]), std::atoi(argv[4]), expected.width(), expected.height());
    const QRect mask(0, 0, std::atoi(argv[5]), std::atoi(argv[6]));
    const QImage actual = screen.copy(area);
    actual.save(QString::fromLocal8Bit(argv[7]));
    long differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (!mask.contains(x, y) && actual.pixel(x, y) != expected.pixel(x, y)) ++differing;
        }
    }
    std::printf("%ld pixels differ outside the header box\n", differing);
    return differing == 0 ? 0 : 1;
}
