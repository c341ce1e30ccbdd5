#pragma once
// Where the main window goes and how big it is, without widgets: the first
// start sized to the screen and the square of the picture inside the paint
// area.
// All values are device-independent pixels of the desktop.

#include "app/MainWindowState.h"

namespace kestrane {

// A rectangle of the desktop or of a widget, pixels.
using TPixelRect = TWindowRect;

// The window system's frame around the client area (title bar on top).
struct TFrameMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The main window's place: Left and Top of its frame, Width and Height of
// its client area (as the settings keep them). Kept inside the screen by
// FitOnScreens (app/ScreenFit.h), the rule of every stored place.
using TWindowPlace = TPixelRect;

// The first start: the picture as large as the area's height allows, the
// panel of `panelWidth` beside it and `chromeHeight` (menu, status bar) over
// and under it, the whole window centred in the area and kept inside it.
TWindowPlace FirstStartPlace(TPixelRect available, TFrameMargins frame, int panelWidth, int chromeHeight,
                             TClientSize minimum);

// The square the picture takes in a paint area of width x height: the
// largest that fits, centred (its left and top rounded down).
TPixelRect PictureSquare(int width, int height);

}  // namespace kestrane
