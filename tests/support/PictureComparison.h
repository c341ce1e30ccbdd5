#pragma once
// Comparing the pictures that other programs make of our files with the
// pictures the program paints itself: a run of an outside tool with an
// argument list, and two measures of likeness.

#include <algorithm>
#include <cmath>
#include <string>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QStringList>

namespace kestrane::testing {

// Runs program with args (no shell); its exit status, -1 when it did not start.
inline int RunTool(const QString& program, const QStringList& args, QByteArray* output = nullptr) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted() || !process.waitForFinished(120000)) return -1;
    if (output != nullptr) *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The peak signal-to-noise ratio of b against a over the red, green and blue
// channels, in decibels; infinity for equal pictures, 0 for different sizes.
inline double PeakSignalToNoise(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            for (const int shift : {16, 8, 0}) {
                const double d =
                    static_cast<int>((p[col] >> shift) & 0xFFu) - static_cast<int>((q[col] >> shift) & 0xFFu);
                sum += d * d;
            }
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

// How far two renderings of one scene differ beyond anti-aliasing: both are
// averaged over 3 x 3 pixels (which spreads a crisp edge as anti-aliasing
// does), and the result is the share of the pixels drawn in either picture
// (any channel of the average above `tolerance`, on a black sky) whose
// averages differ by more than `tolerance` in any channel.
inline double ShareBeyondAntiAliasing(const QImage& a, const QImage& b, int tolerance) {
    if (a.size() != b.size()) return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    auto average = [](const QImage& image, int col, int row, int shift) {
        int sum = 0, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = col + dx, r = row + dy;
                if (c < 0 || r < 0 || c >= image.width() || r >= image.height()) continue;
                sum += static_cast<int>((reinterpret_cast<const QRgb*>(image.constScanLine(r))[c] >> shift) & 0xFFu);
                ++count;
            }
        }
        return sum / count;
    };
    long drawn = 0, beyond = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            bool lit = false, differs = false;
            for (const int shift : {16, 8, 0}) {
                const int p = average(x, col, row, shift), q = average(y, col, row, shift);
                lit = lit || p > tolerance || q > tolerance;
                differs = differs || std::abs(p - q) > tolerance;
            }
            drawn += lit ? 1 : 0;
            beyond += differs ? 1 : 0;
        }
    }
    return drawn == 0 ? 0 : static_cast<double>(beyond) / static_cast<double>(drawn);
}

}  // namespace kestrane::testing
