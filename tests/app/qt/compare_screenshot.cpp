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
#include <cstdio>
#include <cstdlib>

#include "tests/app/qt/XwdImage.h"

using kestrane::testing::ReadXwd;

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
