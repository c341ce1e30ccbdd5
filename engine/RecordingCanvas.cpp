/*
 * Keeps drawing calls as a list of operations instead of painting them, so that a picture can be
 * examined afterwards. Each drawing call appends to ops_ in call order, with the pen, brush and
 * font settings in force at that moment, and the query methods then scan that list. Text is
 * measured with fixed sizes, so layouts computed from it do not depend on an installed font.
 */
#include "engine/RecordingCanvas.h"

namespace kestrane {

TCanvasOp TRecordingCanvas::Make(TCanvasOpKind kind, int a, int b, int c, int d) const {
    // Value-initialised, so fields that a kind does not use, such as the text of a line, hold
    // their defaults.
    TCanvasOp op{};
    op.Kind = kind;
    op.A = a;
    op.B = b;
    op.C = c;
    op.D = d;
    op.PenColor = penColor_;
    op.PenWidth = penWidth_;
    op.PenStyle = penStyle_;
    op.BrushColor = brushColor_;
    op.BrushStyle = brushStyle_;
    op.FontColor = fontColor_;
    return op;
}

void TRecordingCanvas::FillRect(int left, int top, int right, int bottom) {
    ops_.push_back(Make(TCanvasOpKind::FillRect, left, top, right, bottom));
}

void TRecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
    ops_.push_back(Make(TCanvasOpKind::Rectangle, left, top, right, bottom));
}

void TRecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
    ops_.push_back(Make(TCanvasOpKind::Ellipse, left, top, right, bottom));
}

void TRecordingCanvas::MoveTo(int x, int y) {
    ops_.push_back(Make(TCanvasOpKind::MoveTo, x, y));
}

void TRecordingCanvas::LineTo(int x, int y) {
    ops_.push_back(Make(TCanvasOpKind::LineTo, x, y));
}

void TRecordingCanvas::SetPixel(int x, int y, TColor color) {
    TCanvasOp op = Make(TCanvasOpKind::Pixel, x, y);
    op.PixelColor = color;
    ops_.push_back(op);
}

// Stores one Pixel operation per point, in the order given, just as separate SetPixel calls would.
void TRecordingCanvas::SetPixels(std::span<const TScreenPoint> points, TColor color) {
    ops_.reserve(ops_.size() + points.size());
    for (const TScreenPoint& p : points) SetPixel(p.X, p.Y, color);
}

void TRecordingCanvas::TextOut(int x, int y, std::string_view text) {
    TCanvasOp op = Make(TCanvasOpKind::Text, x, y);
    op.Text = std::string(text);
    ops_.push_back(op);
}

int TRecordingCanvas::TextHeight(std::string_view) {
    return TextHeightPixels;
}

// Counts characters, not bytes: "5°" is the three bytes 35 C2 B0 in hexadecimal, B0 is a
// continuation byte and is skipped, and the width is 2 * CharWidthPixels.
int TRecordingCanvas::TextWidth(std::string_view text) {
    int characters = 0;
    for (const char ch : text) {
        // Count UTF-8 lead bytes only, so a degree sign is one character.
        if ((static_cast<unsigned char>(ch) & 0xC0u) != 0x80u) ++characters;
    }
    return characters * CharWidthPixels;
}

// The clip is only recorded: later operations outside the rectangle are still stored, so a reader
// of the list has to apply it.
void TRecordingCanvas::SetClipRect(int left, int top, int right, int bottom) {
    ops_.push_back(Make(TCanvasOpKind::Clip, left, top, right, bottom));
}

std::vector<TCanvasOp> TRecordingCanvas::OpsOfKind(TCanvasOpKind kind) const {
    std::vector<TCanvasOp> result;
    for (const auto& op : ops_) {
        if (op.Kind == kind) result.push_back(op);
    }
    return result;
}

std::vector<std::string> TRecordingCanvas::Texts() const {
    std::vector<std::string> result;
    for (const auto& op : ops_) {
        if (op.Kind == TCanvasOpKind::Text) result.push_back(op.Text);
    }
    return result;
}

// Returns the earliest exact match, or null when there is none. The pointer leads into ops_, so
// further drawing may invalidate it.
const TCanvasOp* TRecordingCanvas::FindText(std::string_view text) const {
    for (const auto& op : ops_) {
        if (op.Kind == TCanvasOpKind::Text && op.Text == text) return &op;
    }
    return nullptr;
}

bool TRecordingCanvas::HasText(std::string_view text) const {
    return FindText(text) != nullptr;
}

bool TRecordingCanvas::HasTextStartingWith(std::string_view prefix) const {
    for (const auto& op : ops_) {
        // substr shortens itself to the text's length, so a text shorter than the prefix compares
        // unequal; an empty prefix matches any recorded text.
        if (op.Kind == TCanvasOpKind::Text && std::string_view(op.Text).substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

}  // namespace kestrane
