// The numbers behind the View page: zoom scale, centre entries, rotation
// positions and the table of Show... switches.

#include "app/ViewControls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kestrane {
namespace {

TEST(ViewControls, ZoomScaleMapsDimToPositionAndBack) {
    EXPECT_EQ(PositionOfDim(2.0L), 97);
    EXPECT_NEAR(DimOfPosition(98), 2.063, 1e-3);
    EXPECT_NEAR(DimOfPosition(1), 0.0032, 1e-4);
    EXPECT_NEAR(DimOfPosition(150), 66.08, 1e-2);
    // Every position comes back from its own Dim, though ln(e^x) may fall a
    // hair below x in floating point.
    for (int p = DimPositionMin; p <= DimPositionMax; ++p) EXPECT_EQ(PositionOfDim(DimOfPosition(p)), p) << p;
    // Truncated toward zero: Dim values below 0.003 give negative positions.
    EXPECT_EQ(PositionOfDim(0.001L), -16);
    EXPECT_EQ(PositionOfDim(100), 156);
}

TEST(ViewControls, CentreEntriesStandForBodyNumbers) {
    const int bodies[CenterEntryCount] = {9, 1, 2, 0, 3, 4, 5, 6, 7, 8};
    for (int entry = 0; entry < CenterEntryCount; ++entry) {
        EXPECT_EQ(CenterEntryBody(entry), bodies[entry]);
        EXPECT_EQ(CenterEntryOfBody(bodies[entry]), entry);
    }
    EXPECT_EQ(CenterEntryName(0), "Sun");
    EXPECT_EQ(CenterEntryName(3), "Earth");
    EXPECT_EQ(CenterEntryOfBody(10), -1);
}

TEST(ViewControls, RotationPositionsRoundHalvesToEven) {
    EXPECT_EQ(RotPosition(30.25L), 30);
    EXPECT_EQ(RotPosition(30.5L), 30);
    EXPECT_EQ(RotPosition(31.5L), 32);
    EXPECT_EQ(RotPosition(-0.5L), 0);
}

TEST(ViewControls, EverySwitchHasItsOwnOptionAndControl) {
    std::set<std::string> options, controls;
    for (const TShowSwitch& s : ShowSwitches()) {
        EXPECT_TRUE(options.insert(std::string(s.Option)).second) << s.Option;
        if (!s.ControlName.empty()) {
            EXPECT_TRUE(controls.insert(std::string(s.ControlName)).second) << s.ControlName;
        }
        EXPECT_EQ(s.ControlName.empty(), s.Caption.empty()) << s.Option;
    }
    EXPECT_EQ(ShowSwitches().front().ControlName, "CBShowNames");
}

}  // namespace
}  // namespace kestrane
