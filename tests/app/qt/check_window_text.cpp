// Checks that a window on the X screen shows its contents:
//
//   kx_check_window_text SCREEN.xwd OUT.png LEFT TOP WIDTH HEIGHT RRGGBB COUNT [RRGGBB COUNT ...]
//
// Cuts the window's rectangle out of the screen dump, writes it to OUT.png
// and counts its pixels near each colour given (each channel within 48): a
// window shows its text when at least COUNT pixels have the text's colour,
// and its background when enough have the background's. Exit status 0 when
// every count is reached, 1 when one is not, 2 on bad arguments or files.

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/app/qt/XwdImage.h"

namespace {

bool Near(QRgb a, QRgb b) {
    constexpr int Tolerance = 48;
    return std::abs(qRed(a) - qRed(b)) <= Tolerance && std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 9 || (argc - 7) % 2 != 0) {
        std::fprintf(stderr, "usage: %s SCREEN.xwd OUT.png LEFT TOP WIDTH HEIGHT RRGGBB COUNT [RRGGBB COUNT ...]\n",
                     argv[0]);
        return 2;
    }
    QCoreApplication application(argc, argv);
    const QImage screen = kestrane::testing::ReadXwd(argv[1]);
    if (screen.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QRect area(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    if (area.isEmpty() || !screen.rect().contains(area)) {
        std::fprintf(stderr, "the window's rectangle %s %s %s %s is not on the screen\n", argv[3], argv[4], argv[5],
                     argv[6]);
        return 2;
    }
    const QImage window = screen.copy(area);
    window.save(QString::fromLocal8Bit(argv[2]));
    int result = 0;
    for (int k = 7; k + 1 < argc; k += 2) {
        const QRgb colour = 0xFF000000u | static_cast<QRgb>(std::strtoul(argv[k], nullptr, 16));
        const long wanted = std::atol(argv[k + 1]);
        long found = 0;
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x) found += Near(window.pixel(x, y), colour) ? 1 : 0;
        }
        std::printf("%s: %ld pixels near #%s, at least %ld wanted\n", argv[2], found, argv[k], wanted);
        if (found < wanted) result = 1;
    }
    return result;
}
