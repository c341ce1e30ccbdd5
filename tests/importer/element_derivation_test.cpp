// From a line's fields to the values of a record.

#include "importer/ElementDerivation.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundation/NumberText.h"

namespace kestrane {
namespace {

// A definition over a simple layout: 10 columns per field, field k at 10k+1.
TImportDefinition TenColumnDefinition() {
    // Returns a definition whose other settings keep their defaults; the tests then change just
    // the sources and formats they are about.
    TImportDefinition def;
    // Start counts columns from 1: field 0 gets columns 1 to 10, field 3 gets 31 to 40.
    for (int f = 0; f < ImportFieldCount; ++f) def.Fields[static_cast<std::size_t>(f)] = {10 * f + 1, 10};
    return def;
}

// A line of that layout; fields not given stay blank.
std::string Line(std::initializer_list<std::pair<TImportField, const char*>> fields) {
    // Offsets in the string count from 0, so field f begins at 10 * f, which is column 10 * f + 1
    // of the definition.
    std::string line(10 * ImportFieldCount, ' ');
    // Replaces as many blanks as the text has characters, so the line keeps its length and later
    // fields stay in their columns. A text must not exceed 10 characters, or it would run into the
    // next field.
    for (auto [f, text] : fields) line.replace(static_cast<std::size_t>(10 * f), std::string_view(text).size(), text);
    return line;
}

TEST(SemiMajorAxisTest, FromDailyMotionAndRounding) {
    struct Case {
        Extended DailyMotion;
        Extended A;
    };
    // By Kepler's third law the axis grows with the motion to the power of -2/3. Relative to the
    // first case, (0.9856091 / 0.214)^(2/3) is about 2.76818.
    for (Case c : {Case{0.9856091L, 1.0L}, Case{0.214L, 2.768178L}}) {
        std::optional<Extended> a = SemiMajorAxisFromDailyMotion(c.DailyMotion);
        ASSERT_TRUE(a);
        // Both sides are rounded, because the computed axis matches the expected one only to the
        // decimals a record keeps.
        EXPECT_EQ(RoundSemiMajorAxis(*a), RoundSemiMajorAxis(c.A)) << c.DailyMotion;
    }
    // A motion of zero has no finite axis, so the function returns no value instead of dividing by
    // it.
    EXPECT_FALSE(SemiMajorAxisFromDailyMotion(0));
    // Rounding goes to six decimals and must give exactly the number that reading "2.765679"
    // gives, so the comparison needs no tolerance.
    EXPECT_EQ(RoundSemiMajorAxis(2.7656789L), *ParseReal("2.765679"));
}

TEST(NormalizeDegreesTest, ReducesIntoOneTurn) {
    // The result lies in a half-open range: 360 becomes 0, and -10 becomes 350. 720.5 shows that
    // more than one turn is taken off.
    const std::pair<Extended, Extended> cases[] = {{-10, 350}, {370, 10}, {400, 40}, {360, 0}, {0, 0}, {720.5L, 0.5L}};
    for (auto [x, expected] : cases)
        EXPECT_NEAR(static_cast<double>(NormalizeDegrees(x)), static_cast<double>(expected), 1e-12) << x;
}

TEST(DeriveRecordTest, EachSourceGivesItsValues) {
    // One line holds a value for each possible source, and competing sources disagree: the axis is
    // 2.765679 directly, 1.0 / (1 - 0.5) = 2 from the perihelion distance and 2.768178 from the
    // daily motion. A mix-up of sources therefore shows in the result.
    const auto base = {
        std::pair{FieldName, "Test"},     {FieldEccentricity, "0.5"},        {FieldInclination, "10"},
        {FieldLonAscNode, "100"},         {FieldSemiMajorAxis, "2.7656789"}, {FieldDistPerihelion, "1.0"},
        {FieldDailyMotion, "0.214"},      {FieldArgPerihelion, "300"},       {FieldLonPerihelion, "15"},
        {FieldPerihelionPass, "K107N"},   {FieldMeanAnomaly, "-10"},         {FieldEpoch, "K2289"},
        {FieldMPCClassification, "8003"}, {FieldReference, " MPEC 1  "},     {FieldComputer, "JPL"}};
    const std::string line = Line(base);
    struct Case {
        const char* What;
        TSemiMajorAxisSource A;
        TPerihelionSource W;
        TMeanAnomalySource M;
        TDateFormat Format;
        Extended ExpectA, ExpectW, ExpectM, ExpectEpoch;
    };
    using SA = TSemiMajorAxisSource;
    using SW = TPerihelionSource;
    using SM = TMeanAnomalySource;
    // Angles are expected as they come, without reduction to one turn: 300 + 100 stays 400 and -10
    // stays -10. The packed date K2289 is 2022 August 9, JD 2459800.5; K107N is 2010 July 23, JD
    // 2455400.5. With the perihelion passage as source the anomaly is 0 and the passage date
    // becomes the epoch, unless a fixed epoch is chosen, which then takes its place.
    const Case cases[] = {
        {"direct", SA::Direct, SW::Direct, SM::Direct, TDateFormat::PackedMPC, 2.765679L, 15, -10, 2459800.5L},
        {"q / (1 - e)", SA::FromPerihelionDistance, SW::Direct, SM::Direct, TDateFormat::PackedMPC, 2, 15, -10,
         2459800.5L},
        {"daily motion", SA::FromDailyMotion, SW::Direct, SM::Direct, TDateFormat::PackedMPC, 2.768178L, 15, -10,
         2459800.5L},
        {"omega + Omega", SA::Direct, SW::FromArgumentOfPerihelion, SM::Direct, TDateFormat::PackedMPC, 2.765679L, 400,
         -10, 2459800.5L},
        {"perihelion passage", SA::Direct, SW::Direct, SM::FromPerihelionPassage, TDateFormat::PackedMPC, 2.765679L, 15,
         0, 2455400.5L},
        {"fixed epoch", SA::Direct, SW::Direct, SM::Direct, TDateFormat::FixedJD, 2.765679L, 15, -10, 2451000.5L},
        {"fixed epoch at perihelion", SA::Direct, SW::Direct, SM::FromPerihelionPassage, TDateFormat::FixedJD,
         2.765679L, 15, 0, 2451000.5L},
    };
    for (const Case& c : cases) {
        // A new definition for each case, so no source or format carries over from the case
        // before.
        TImportDefinition def = TenColumnDefinition();
        def.SemiMajorAxisSource = c.A;
        def.PerihelionSource = c.W;
        def.MeanAnomalySource = c.M;
        def.DateFormat = c.Format;
        // HasComputer stays off on purpose: the line does contain "JPL", and the last check of the
        // loop expects it to be left out.
        def.MPCClassification = def.HasReference = true;
        TImportRecord r;
        // The third argument is the fixed epoch. It is passed in all cases but expected back only
        // in those with TDateFormat::FixedJD.
        ASSERT_TRUE(DeriveRecord(line, def, 2451000.5L, r)) << c.What;
        EXPECT_EQ(RoundSemiMajorAxis(r.SemiMajorAxis), RoundSemiMajorAxis(c.ExpectA)) << c.What;
        EXPECT_EQ(r.Perihelion, c.ExpectW) << c.What;
        EXPECT_EQ(r.MeanAnomaly, c.ExpectM) << c.What;
        EXPECT_EQ(r.Epoch, c.ExpectEpoch) << c.What;
        EXPECT_EQ(r.Name, "Test");
        EXPECT_EQ(r.Node, 100);
        EXPECT_EQ(r.Inclination, 10);
        // The field text "8003" holds the number 3 and sets both flags.
        EXPECT_EQ(r.Class, (TClassification{3, true, true}));
        // The field was written with blanks on both sides; they are trimmed, while the one inside
        // stays.
        EXPECT_EQ(r.Reference, "MPEC 1");
        EXPECT_EQ(r.Computer, "") << "the computer flag is off";
    }
}

TEST(DeriveRecordTest, UnusableLinesAreIgnored) {
    TImportDefinition def = TenColumnDefinition();
    def.DateFormat = TDateFormat::PackedMPC;
    // Builds a line that is usable as a whole and swaps a single field, so a refusal can only come
    // from that field.
    const auto good = [](TImportField change, const char* text) {
        std::initializer_list<std::pair<TImportField, const char*>> base = {
            {FieldName, "Test"},      {FieldEccentricity, "0.5"},  {FieldInclination, "10"},
            {FieldLonAscNode, "100"}, {FieldSemiMajorAxis, "2.5"}, {FieldLonPerihelion, "15"},
            {FieldMeanAnomaly, "10"}, {FieldEpoch, "K2289"},       {FieldDailyMotion, "0"}};
        std::string line = Line(base);
        // The field is blanked first, because a shorter text would leave the end of the old one
        // standing: "x" over "10" would read "x0". An empty text thus means a blank field.
        line.replace(static_cast<std::size_t>(10 * change), 10, std::string(10, ' '));
        line.replace(static_cast<std::size_t>(10 * change), std::string_view(text).size(), text);
        return line;
    };
    TImportRecord r;
    // The control case: the line must be accepted with its fields unchanged, or the refusals below
    // would prove nothing.
    ASSERT_TRUE(DeriveRecord(good(FieldName, "Test"), def, -1, r));
    struct Case {
        TImportField Field;
        const char* Text;
    };
    const Case cases[] = {
        {FieldEccentricity, "1.0"},  // parabolic: no perihelion distance in an axis
        {FieldEccentricity, "-0.1"},
        {FieldEccentricity, "nan"},
        {FieldSemiMajorAxis, "-2.5"},  // a negative axis of an ellipse
        {FieldSemiMajorAxis, "0"},
        {FieldEccentricity, ""},
        {FieldInclination, "x"},
        {FieldInclination, "1e400"},  // beyond a double: not infinity in the table
        {FieldLonAscNode, "1,5"},
        {FieldSemiMajorAxis, ""},
        {FieldLonPerihelion, "?"},
        {FieldMeanAnomaly, ""},
        {FieldEpoch, "L2289"},  // unreadable date
        {FieldEpoch, ""},
        {FieldName, ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(DeriveRecord(good(c.Field, c.Text), def, -1, r)) << c.Text;

    // The very line accepted above is now refused: its daily motion of 0 did not matter while the
    // axis was read directly.
    def.SemiMajorAxisSource = TSemiMajorAxisSource::FromDailyMotion;
    EXPECT_FALSE(DeriveRecord(good(FieldName, "Test"), def, -1, r)) << "a daily motion of 0";

    // Back to the direct axis, so that the epoch alone decides the next two checks.
    def.SemiMajorAxisSource = TSemiMajorAxisSource::Direct;
    def.DateFormat = TDateFormat::JulianDate;
    EXPECT_FALSE(DeriveRecord(good(FieldEpoch, "0"), def, -1, r)) << "an epoch of 0";
    // Counterpart to the check above: with a real Julian date in the same place the line is
    // accepted, so the format itself is not the cause of the refusal.
    EXPECT_TRUE(DeriveRecord(good(FieldEpoch, "2459800.5"), def, -1, r));
}

// Open orbits are imported as ephemeris/Conics.h reads them: a hyperbola's
// axis negative (a = q / (1 - e)), a parabola's axis field holding q.
TEST(DeriveRecordTest, OpenOrbitsKeepTheConicConvention) {
    struct Case {
        TSemiMajorAxisSource Source;
        const char* Eccentricity;
        const char* Axis;  // the semi-major axis or perihelion distance field
        // No value means that the line has to be refused.
        std::optional<Extended> ExpectA;
    };
    // With q = 1.0, an eccentricity of 0.5 gives 1 / 0.5 = 2 and one of 1.2 gives 1 / -0.2 = -5.
    // At exactly 1.0 the division is impossible and q itself is kept; an axis or a daily motion
    // does not supply q, so those parabolas are refused.
    const Case cases[] = {
        {TSemiMajorAxisSource::FromPerihelionDistance, "0.5", "1.0", 2.0L},
        {TSemiMajorAxisSource::FromPerihelionDistance, "1.0", "0.294604", 0.294604L},
        {TSemiMajorAxisSource::FromPerihelionDistance, "1.2", "1.0", -5.0L},
        {TSemiMajorAxisSource::FromPerihelionDistance, "1.2", "0", std::nullopt},
        {TSemiMajorAxisSource::FromPerihelionDistance, "0.5", "-1.0", std::nullopt},
        {TSemiMajorAxisSource::Direct, "1.2", "-2.5", -2.5L},
        {TSemiMajorAxisSource::Direct, "1.2", "2.5", -2.5L},  // the magnitude some files give
        {TSemiMajorAxisSource::Direct, "1.0", "2.5", std::nullopt},
        {TSemiMajorAxisSource::FromDailyMotion, "1.2", "0.214", -2.768178L},
        {TSemiMajorAxisSource::FromDailyMotion, "1.0", "0.214", std::nullopt},
    };
    for (const Case& c : cases) {
        TImportDefinition def = TenColumnDefinition();
        def.DateFormat = TDateFormat::JulianDate;
        def.SemiMajorAxisSource = c.Source;
        // Puts the number into the one field the chosen source reads. The other two stay blank, so
        // reading the wrong one cannot yield the expected axis.
        const TImportField axis = c.Source == TSemiMajorAxisSource::Direct            ? FieldSemiMajorAxis
                                  : c.Source == TSemiMajorAxisSource::FromDailyMotion ? FieldDailyMotion
                                                                                      : FieldDistPerihelion;
        const std::string line = Line({{FieldName, "Comet"},
                                       {FieldEccentricity, c.Eccentricity},
                                       {FieldInclination, "10"},
                                       {FieldLonAscNode, "100"},
                                       {FieldLonPerihelion, "15"},
                                       {FieldMeanAnomaly, "0"},
                                       {FieldEpoch, "2459800.5"},
                                       {axis, c.Axis}});
        TImportRecord r;
        const bool derived = DeriveRecord(line, def, -1, r);
        EXPECT_EQ(derived, c.ExpectA.has_value()) << c.Eccentricity << " " << c.Axis;
        // Both conditions are needed: EXPECT_EQ lets the test go on after a mismatch, and an empty
        // ExpectA must not be dereferenced.
        if (derived && c.ExpectA) {
            // Only the expected value is rounded here, which shows that the record already holds
            // the rounded axis.
            EXPECT_EQ(r.SemiMajorAxis, RoundSemiMajorAxis(*c.ExpectA)) << c.Eccentricity << " " << c.Axis;
        }
    }
}

}  // namespace
}  // namespace kestrane
