#pragma once
// Colours by colour scheme: 0 black on white, 1 white on black, 2 the
// document's colours on its background, 3 the document's colours on white.

#include "engine/Canvas.h"

namespace kestrane {

// Each of red, green and blue times percent / 100 (integer division), capped
// at 255; the top byte of the result is zero.
TColor DarkenColor(TColor color, int percent);

// The colour whose red, green and blue are the complements of those of
// `color` (its 24 low bits inverted), top byte zero.
TColor ComplementColor(TColor color);

// Black or white, whichever stands out more against `background` (by its
// luminance, ITU-R BT.601 weights).
TColor ContrastingColor(TColor background);
// `color` as drawn on `background`: the contrasting colour when the two are
// the same, so that nothing vanishes into the page.
TColor VisibleOn(TColor color, TColor background);

TColor SchemeBackground(int scheme, TColor bgColor);
// Grid lines, grid labels and the 3D net.
TColor SchemeGrid(int scheme, TColor gridColor);
// Bodies, orbits, labels, rotation axes and perpendiculars.
TColor SchemeElement(int scheme, TColor ownColor);
// Apsis marks of planets and minor bodies, and lines of nodes: the own
// colour darkened to half in the coloured schemes.
TColor SchemeDecoration(int scheme, TColor ownColor);

}  // namespace kestrane
