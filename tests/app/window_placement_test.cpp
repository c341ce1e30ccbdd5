// The main window's place on the screen and the square of its picture: the
// first start sized to the screen, the picture centred in a paint area of
// any shape. (The saved place kept inside the screen: screen_fit_test.)

#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

constexpr TClientSize Minimum{674, 550};
constexpr TFrameMargins Frame{4, 28, 4, 4};

bool Inside(TWindowPlace place, TFrameMargins frame, TPixelRect area) {
    return place.Left >= area.Left && place.Top >= area.Top &&
           place.Left + frame.Left + place.Width + frame.Right <= area.Right() &&
           place.Top + frame.Top + place.Height + frame.Bottom <= area.Bottom();
}

TEST(WindowPlacementTest, TheFirstStartFillsTheScreensHeightWithTheSquarePictureAndCentresTheWindow) {
    const TPixelRect screens[] = {
        {0, 0, 1366, 728}, {0, 0, 1920, 1040}, {0, 0, 1280, 690}, {0, 0, 1920, 1050}, {1920, 0, 2560, 1400}};
    const int panel = 190, chrome = 50;
    for (const TPixelRect& screen : screens) {
        const TWindowPlace place = FirstStartPlace(screen, Frame, panel, chrome, Minimum);
        EXPECT_TRUE(Inside(place, Frame, screen)) << screen.Width;
        // The picture takes the whole height the frame and chrome leave.
        EXPECT_EQ(place.Height + Frame.Top + Frame.Bottom, screen.Height) << screen.Width;
        EXPECT_EQ(place.Width - panel, place.Height - chrome) << screen.Width;
        const int leftGap = place.Left - screen.Left;
        const int rightGap = screen.Right() - (place.Left + Frame.Left + place.Width + Frame.Right);
        EXPECT_LE(std::abs(leftGap - rightGap), 1) << screen.Width;
    }
    // A screen narrower than high: the width limits the picture.
    const TWindowPlace portrait = FirstStartPlace({0, 0, 800, 1280}, Frame, panel, chrome, Minimum);
    EXPECT_EQ(portrait.Width + Frame.Left + Frame.Right, 800);
    EXPECT_EQ(portrait.Height - chrome, portrait.Width - panel);
}

TEST(WindowPlacementTest, ThePictureIsTheLargestCentredSquare) {
    EXPECT_EQ(PictureSquare(588, 631), (TPixelRect{0, 21, 588, 588}));
    EXPECT_EQ(PictureSquare(1600, 900), (TPixelRect{350, 0, 900, 900}));
    EXPECT_EQ(PictureSquare(501, 500), (TPixelRect{0, 0, 500, 500}));
    EXPECT_EQ(PictureSquare(500, 500), (TPixelRect{0, 0, 500, 500}));
    EXPECT_EQ(PictureSquare(0, 300), (TPixelRect{0, 150, 0, 0}));
}

}  // namespace
}  // namespace kestrane
