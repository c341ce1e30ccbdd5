#pragma once
// The colour value shared by the bodies, the engine, documents and settings.

#include <cstdint>

namespace kestrane {

// $00BBGGRR (red in the low byte); negative values name system colours. The
// named colours (clBlack, clWhite, the system colours) are in engine/Canvas.h.
using TColor = std::int32_t;

}  // namespace kestrane
