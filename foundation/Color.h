#pragma once
// Colours as the bodies, the engine, documents and settings keep them.

#include <cstdint>

namespace kestrane {

// $00BBGGRR (red in the low byte); negative values name system colours.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: the high bit set, the low byte the platform's colour index.
constexpr TColor SystemColorBase = static_cast<TColor>(0x80000000u);
constexpr TColor clScrollBar = SystemColorBase | 0;
constexpr TColor clBackground = SystemColorBase | 1;
constexpr TColor clWindow = SystemColorBase | 5;
constexpr TColor clWindowText = SystemColorBase | 8;
constexpr TColor clHighlight = SystemColorBase | 13;
constexpr TColor clHighlightText = SystemColorBase | 14;
constexpr TColor clBtnFace = SystemColorBase | 15;
constexpr TColor clBtnShadow = SystemColorBase | 16;
constexpr TColor clGrayText = SystemColorBase | 17;
constexpr TColor clBtnText = SystemColorBase | 18;

}  // namespace kestrane
