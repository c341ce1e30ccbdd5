/*
 * Paints the icon from shapes at whatever pixel size is asked for, and gathers seven such sizes
 * into one QIcon.
 */
#include "app/qt/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrane {

QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the corners outside the rounded square must be
    // cleared.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64 x 64 grid.
    painter.scale(size / 64.0, size / 64.0);

    QPainterPath square;
    square.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    painter.fillPath(square, QColor(12, 20, 52));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(120, 140, 190), 1.6));
    painter.drawEllipse(QPointF(32, 32), 14, 14);
    painter.setPen(QPen(QColor(120, 140, 190), 1.6));
    painter.drawEllipse(QPointF(32, 32), 25, 25);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 214, 40));
    painter.drawEllipse(QPointF(32, 32), 6.5, 6.5);
    painter.setBrush(QColor(70, 150, 255));
    // Lies on the inner orbit: 9.9 across and 9.9 up are 14 from the centre.
    painter.drawEllipse(QPointF(32 + 9.9, 32 - 9.9), 3.6, 3.6);
    painter.setBrush(QColor(235, 90, 60));
    // Lies on the outer orbit: 21.65 and 12.5 give a distance of 25.
    painter.drawEllipse(QPointF(32 - 21.65, 32 + 12.5), 4.2, 4.2);
    return image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

}  // namespace kestrane
