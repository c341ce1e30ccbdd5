/*
 * Computes the main window's first place and the picture's square from plain numbers, leaving the
 * final fit to FitOnScreens.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

#include "app/ScreenFit.h"

namespace kestrane {

TWindowPlace FirstStartPlace(TPixelRect available, TFrameMargins frame, int panelWidth, int chromeHeight,
                             TClientSize minimum) {
    const int roomWidth = available.Width - frame.Left - frame.Right;
    const int roomHeight = available.Height - frame.Top - frame.Bottom;
    // The tighter direction decides: 1000 high and 1300 wide beside the panel give a side of 1000.
    const int side = std::min(roomHeight - chromeHeight, roomWidth - panelWidth);
    TWindowPlace place{0, 0, side + panelWidth, side + chromeHeight};
    place.Left = available.Left + (available.Width - (place.Width + frame.Left + frame.Right)) / 2;
    place.Top = available.Top + (available.Height - (place.Height + frame.Top + frame.Bottom)) / 2;
    return FitOnScreens(place, {available}, frame, minimum);
}

TPixelRect PictureSquare(int width, int height) {
    // Never negative; 101 x 80 gives side 80 at left 10, top 0.
    const int side = std::max(0, std::min(width, height));
    return {(width - side) / 2, (height - side) / 2, side, side};
}

}  // namespace kestrane
