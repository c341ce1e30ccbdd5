// Writes the program's icon as PNG files for the desktop's menus:
//   kx_write_icons FOLDER   ->  FOLDER/hicolor/<n>x<n>/apps/kestrane.png

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/qt/ProgramIcon.h"

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments, and 1 means that an icon could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kx_write_icons FOLDER\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // The size fills both places marked %2, so 48 gives 48x48.
        const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        const QString file = apps + QStringLiteral("/kestrane.png");
        // An existing folder counts as success for mkpath. The first failure ends the run, and
        // sizes already written stay.
        if (!QDir().mkpath(apps) || !kestrane::ProgramIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "kx_write_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
