#include "foundation/Angles.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/Errors.h"
#include "foundation/Mathematics.h"

namespace kestrane {
namespace {

TDMSAngle Dms(int degrees, int minutes, Extended seconds, int sign = 1) {
    return TDMSAngle{degrees, minutes, seconds, sign};
}

TEST(Angles, RadToDMSSplitsWithSeparateSign) {
    const TDMSAngle a = RadToDMS(DegToRad(-12.5L));
    EXPECT_EQ(a.Sign, -1);
    EXPECT_EQ(a.Degrees, 12);
    // 30' may come out as 29' 59.999...'' in binary; AngleToStr rounds it back.
    EXPECT_NEAR(a.Minutes * 60 + a.Seconds, 1800, 1e-9L);

    EXPECT_EQ(RadToDMS(-0.0L).Sign, 1);
    const TDMSAngle small = RadToDMS(-1e-6L);
    EXPECT_EQ(small.Sign, -1);
    EXPECT_EQ(small.Degrees, 0);
}

TEST(Angles, RadToDMSRefusesAnglesBeyondItsDegreeField) {
    // The monitor splits element angles as stored, and documents may hold any value.
    EXPECT_EQ(RadToDMS(DegToRad(2147483000.5L)).Degrees, 2147483000);
    EXPECT_THROW(RadToDMS(DegToRad(3e9L)), EInvalidOp);
    EXPECT_THROW(RadToDMS(DegToRad(-3e9L)), EInvalidOp);
    EXPECT_THROW(RadToDMS(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(RadToDMS(std::numeric_limits<Extended>::infinity()), EInvalidOp);
}

TEST(Angles, AngleToStrTexts) {
    struct Case {
        TDMSAngle angle;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {RadToDMS(DegToRad(-12.5L)), 1, "-12\u00B0 30' 00''"},
        {Dms(5, 7, 40), 0, "5\u00B0 08' "},               // rounds up to the next minute
        {Dms(5, 7, 30), 0, "5\u00B0 07' "},               // exactly 30 seconds does not
        {Dms(359, 59, 31), 0, "0\u00B0 00' "},            // carries through the full circle
        {Dms(10, 20, 59.6L), 1, "10\u00B0 21' 00''"},     // 60 seconds carry into the minutes
        {Dms(10, 20, 59.96L), 2, "10\u00B0 20' 60.0''"},  // no carry at tenths
        {Dms(1, 2, 3.456L), 3, "1\u00B0 02' 03.46''"},
        {Dms(1, 2, 3.456L), 4, "1\u00B0 02' "},  // beyond 3: minutes only, no rounding
        {Dms(0, 0, 1e-6L, -1), 1, "-0\u00B0 00' 00''"},
        // The carry of the largest 32-bit fields is counted without overflow.
        {Dms(2147483647, 59, 31), 0, "2147483648\u00B0 00' "},
    };
    for (const Case& c : cases) EXPECT_EQ(AngleToStr(c.angle, c.precision), c.text) << c.text;
}

TEST(Angles, AngleToStrUsesTheGivenDecimalSeparator) {
    EXPECT_EQ(AngleToStr(Dms(1, 2, 3.25L), 2, ','), "1\u00B0 02' 03,3''");
}

}  // namespace
}  // namespace kestrane
