/*
 * Paints a tool button's picture on a transparent 16 by 16 pixmap and hands it back as an icon.
 * The pen and the background are set before the switch, which picks the strokes; the alignment
 * pictures share one helper for text lines and the letter pictures another, both drawing with the
 * painter they are given. Nothing is cached, so each call paints anew.
 */
#include "app/qt/EditorIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestrane {

namespace {

constexpr int Side = 16;

// Four text lines, each from `left` of the given lengths.
void TextLines(QPainter& p, const int (&lefts)[4], const int (&rights)[4]) {
    // The lines lie at y = 3, 6, 9 and 12, and the second array holds right ends, not lengths: 4
    // and 11 draw a short centred line from x = 4 to 11.
    for (int i = 0; i < 4; ++i) p.drawLine(lefts[i], 3 + 3 * i, rights[i], 3 + 3 * i);
}

void Letter(QPainter& p, const QString& letter, bool bold, bool italic) {
    QFont font(QStringLiteral("Liberation Serif"));
    // A size in pixels, not points, keeps the letter inside the square at every screen resolution.
    font.setPixelSize(14);
    font.setBold(bold);
    font.setItalic(italic);
    p.setFont(font);
    p.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, letter);
}

}  // namespace

QIcon EditorIcon(TEditorIcon which) {
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    switch (which) {
        case TEditorIcon::New:
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
            p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 4), QPoint(13, 4)}));
            break;
        case TEditorIcon::AlignLeft: TextLines(p, {2, 2, 2, 2}, {13, 9, 13, 9}); break;
        case TEditorIcon::Center: TextLines(p, {2, 4, 2, 4}, {13, 11, 13, 11}); break;
        case TEditorIcon::AlignRight: TextLines(p, {2, 6, 2, 6}, {13, 13, 13, 13}); break;
        case TEditorIcon::Bold: Letter(p, QStringLiteral("B"), true, false); break;
        case TEditorIcon::Italic: Letter(p, QStringLiteral("I"), false, true); break;
        case TEditorIcon::Font: Letter(p, QStringLiteral("A"), false, false); break;
        case TEditorIcon::Numbering:
            p.setBrush(Qt::black);
            for (int i = 0; i < 3; ++i) {
                // The bullets start at y = 3, 7 and 11, and each line runs one pixel lower, at 4,
                // 8 and 12.
                p.drawRect(2, 3 + 4 * i, 1, 1);
                p.drawLine(6, 4 + 4 * i, 13, 4 + 4 * i);
            }
            break;
        case TEditorIcon::Color:
            p.setBrush(QColor(255, 0, 0));
            p.drawRect(1, 1, 6, 6);
            p.setBrush(QColor(0, 160, 0));
            p.drawRect(8, 1, 6, 6);
            p.setBrush(QColor(0, 0, 255));
            p.drawRect(1, 8, 6, 6);
            p.setBrush(QColor(255, 255, 0));
            p.drawRect(8, 8, 6, 6);
            break;
        case TEditorIcon::Undo: {
            // Only this picture has a curve, which would look ragged without smoothing; the
            // straight strokes of the others stay sharp.
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath arc;
            arc.moveTo(4, 7);
            arc.cubicTo(7, 2, 14, 4, 12, 12);
            p.drawPath(arc);
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(1, 5), QPoint(6, 4), QPoint(4, 10)}));
            break;
        }
    }
    return QIcon(pixmap);
}

}  // namespace kestrane
