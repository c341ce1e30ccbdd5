#pragma once
// A canvas that draws nothing and logs every primitive with the pen, brush and
// font state it was drawn with, so tests can check what the engine painted.
// Text metrics are fixed: every text is 13 pixels high and 6 pixels wide per
// character.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"

namespace kestrane {

enum class TCanvasOpKind { FillRect, Rectangle, Ellipse, MoveTo, LineTo, Pixel, Text, Clip };

struct TCanvasOp {
    TCanvasOpKind Kind;
    // FillRect, Rectangle, Ellipse, Clip: left, top, right, bottom.
    // MoveTo, LineTo, Pixel, Text: x, y in A, B.
    int A = 0, B = 0, C = 0, D = 0;
    TColor PenColor = 0;
    int PenWidth = 1;
    TPenStyle PenStyle = TPenStyle::Solid;
    TColor BrushColor = 0;
    TBrushStyle BrushStyle = TBrushStyle::Solid;
    TColor FontColor = 0;
    TColor PixelColor = 0;  // Pixel only
    std::string Text;       // Text only
};

class TRecordingCanvas : public TCanvas {
public:
    static constexpr int TextHeightPixels = 13;
    static constexpr int CharWidthPixels = 6;

    void SetPenColor(TColor color) override { penColor_ = color; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
    void SetBrushColor(TColor color) override { brushColor_ = color; }
    void SetBrushStyle(TBrushStyle style) override { brushStyle_ = style; }
    void SetFontColor(TColor color) override { fontColor_ = color; }

    void FillRect(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;
    // One Pixel entry per point, as SetPixel makes them.
    void SetPixels(std::span<const TScreenPoint> points, TColor color) override;
    void TextOut(int x, int y, std::string_view text) override;
    int TextHeight(std::string_view text) override;
    int TextWidth(std::string_view text) override;
    void SetClipRect(int left, int top, int right, int bottom) override;

    const std::vector<TCanvasOp>& Ops() const { return ops_; }
    void Clear() { ops_.clear(); }

    // Queries used by tests.
    std::vector<TCanvasOp> OpsOfKind(TCanvasOpKind kind) const;
    std::vector<std::string> Texts() const;
    bool HasText(std::string_view text) const;
    bool HasTextStartingWith(std::string_view prefix) const;
    const TCanvasOp* FindText(std::string_view text) const;

private:
    TCanvasOp Make(TCanvasOpKind kind, int a, int b, int c = 0, int d = 0) const;

    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TPenStyle penStyle_ = TPenStyle::Solid;
    TColor brushColor_ = clWhite;
    TBrushStyle brushStyle_ = TBrushStyle::Solid;
    TColor fontColor_ = clBlack;
    std::vector<TCanvasOp> ops_;
};

}  // namespace kestrane
