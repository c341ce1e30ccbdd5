// Compares the paint area on an X screen with the picture of --render, and
// finds where the window shows its picture:
//
//   kx_compare_screenshot SCREEN.xwd EXPECTED.png LEFT TOP MASKWIDTH MASKHEIGHT ACTUAL.png [ALLOWED]
//   kx_compare_screenshot --picture SCREEN.xwd LEFT TOP WIDTH HEIGHT
//
// The first cuts the square of EXPECTED's size at (LEFT, TOP) out of the
// screen dump (xwd's format, TrueColor), writes it to ACTUAL.png and compares
// it pixel by pixel with EXPECTED, leaving out the top-left MASKWIDTH x
// MASKHEIGHT box where --render writes its two header lines. Exit status 0
// when the two are equal there, 1 when they differ, 2 when a file cannot be
// read.
//
// The second prints "LEFT TOP SIDE" of the square picture in the window whose
// client area is given, when its paint area is higher than wide and the
// scene's background is black: the paint area is the black column along the
// client's left edge between the menu bar and the status bar, and its top
// row is black across its whole width (the band above the picture). Exit
// status 1 when no such area is there (yet).

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/app/qt/XwdImage.h"

using kestrane::testing::ReadXwd;

namespace {

bool Black(const QImage& screen, int x, int y) {
    return screen.rect().contains(x, y) && (screen.pixel(x, y) & 0xFFFFFFu) == 0;
}

int FindPicture(const QImage& screen, const QRect& client) {
    int top = client.top();
    while (top <= client.bottom() && !Black(screen, client.left(), top)) ++top;
    int bottom = client.bottom();
    while (bottom >= top && !Black(screen, client.left(), bottom)) --bottom;
    int side = 0;
    while (client.left() + side <= client.right() && Black(screen, client.left() + side, top)) ++side;
    const int height = bottom - top + 1;
    if (side < 50 || height < side) return 1;
    std::printf("%d %d %d\n", client.left(), top + (height - side) / 2, side);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && std::strcmp(argv[1], "--picture") == 0) {
        QCoreApplication application(argc, argv);
        const QImage screen = ReadXwd(argv[2]);
        if (screen.isNull()) return 2;
        return FindPicture(screen,
                           QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])));
    }
    if (argc != 8 && argc != 9) {
        std::fprintf(stderr,
                     "usage: %s SCREEN.xwd EXPECTED.png LEFT TOP MASKWIDTH MASKHEIGHT ACTUAL.png\n"
                     "       %s --picture SCREEN.xwd LEFT TOP WIDTH HEIGHT\n",
                     argv[0], argv[0]);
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
    // ALLOWED: the number of differing pixels still taken as equal (0 unless given).
    const long allowed = argc == 9 ? std::atol(argv[8]) : 0;
    return differing <= allowed ? 0 : 1;
}
