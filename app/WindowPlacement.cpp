#include "app/WindowPlacement.h"

#include <algorithm>

namespace kestrane {

namespace {

// The client length along one axis: at most what the area leaves beside the
// frame, at least the minimum where the area allows it.
int FittedLength(int length, int minimum, int room) {
    return std::max(std::min(length, room), std::min(minimum, room));
}

// The frame's start along one axis, moved in so that its end stays inside
// the area; an area too small for it keeps the start at the area's start.
int FittedStart(int start, int outer, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - outer));
}

}  // namespace

TWindowPlace ClampToArea(TWindowPlace place, TFrameMargins frame, TPixelRect available, TClientSize minimum) {
    const int roomWidth = available.Width - frame.Left - frame.Right;
    const int roomHeight = available.Height - frame.Top - frame.Bottom;
    place.Width = FittedLength(place.Width, minimum.Width, roomWidth);
    place.Height = FittedLength(place.Height, minimum.Height, roomHeight);
    place.Left = FittedStart(place.Left, place.Width + frame.Left + frame.Right, available.Left, available.Width);
    place.Top = FittedStart(place.Top, place.Height + frame.Top + frame.Bottom, available.Top, available.Height);
    return place;
}

TWindowPlace FirstStartPlace(TPixelRect available, TFrameMargins frame, int panelWidth, int chromeHeight,
                             TClientSize minimum) {
    const int roomWidth = available.Width - frame.Left - frame.Right;
    const int roomHeight = available.Height - frame.Top - frame.Bottom;
    const int side = std::min(roomHeight - chromeHeight, roomWidth - panelWidth);
    TWindowPlace place{0, 0, side + panelWidth, side + chromeHeight};
    place.Left = available.Left + (available.Width - (place.Width + frame.Left + frame.Right)) / 2;
    place.Top = available.Top + (available.Height - (place.Height + frame.Top + frame.Bottom)) / 2;
    return ClampToArea(place, frame, available, minimum);
}

TPixelRect PictureSquare(int width, int height) {
    const int side = std::max(0, std::min(width, height));
    return {(width - side) / 2, (height - side) / 2, side, side};
}

}  // namespace kestrane
