/*
 * Turns the text of one input line into the numbers and texts of a catalogue record. DeriveRecord
 * cuts the columns the definition asks for, reads the eccentricity first because the sign and
 * meaning of the axis depend on it, then settles axis, perihelion and epoch in turn. It returns at
 * the first failure with `out` partly filled, so the record counts only after true. Its texts are
 * views that need the line to stay alive.
 */
#include "importer/ElementDerivation.h"

#include <cmath>

#include "foundation/Mathematics.h"
#include "foundation/NumberText.h"
#include "importer/ImportDates.h"
#include "importer/LineFields.h"

namespace kestrane {

namespace {

constexpr Extended DaysPerSiderealYear = 365.25636024L;

}  // namespace

std::optional<Extended> SemiMajorAxisFromDailyMotion(Extended n) {
    if (n == 0) return std::nullopt;  // no period, no axis
    const Extended period = 360 / n / DaysPerSiderealYear;
    // Squaring keeps the logarithm defined for a negative motion too. For n = 0.25 the period is
    // 1440 days or 3.9424 years, its square 15.543, and a about 2.4956.
    return std::exp(std::log(period * period) / 3);
}

Extended RoundSemiMajorAxis(Extended a) {
    std::optional<Extended> rounded = ParseReal(FormatFixed(a, 10, 6, '.'), '.');
    return rounded ? *rounded : a;
}

Extended NormalizeDegrees(Extended x) {
    return RadToDeg(Normalize2Pi(DegToRad(x)));
}

bool DeriveRecord(std::string_view line, const TImportDefinition& def, Extended fixedEpoch, TImportRecord& out) {
    const auto field = [&](TImportField f) { return CutField(line, def.Fields[static_cast<std::size_t>(f)]); };
    // Leaves `value` untouched when the field cannot be read.
    const auto number = [&](TImportField f, Extended& value) {
        std::optional<Extended> x = ReadNumberField(field(f));
        if (x) value = *x;
        return x.has_value();
    };

    out.Name = field(FieldName);
    if (!number(FieldEccentricity, out.Eccentricity) || !number(FieldInclination, out.Inclination) ||
        !number(FieldLonAscNode, out.Node))
        return false;
    const Extended e = out.Eccentricity;
    // Written as a negated test so that a NaN, which fails every comparison, is refused as well.
    if (!(e >= 0 && std::isfinite(e))) return false;

    // The axis field as ephemeris/Conics.h reads it: a > 0 for an ellipse,
    // a = q / (1 - e) < 0 for a hyperbola, and q itself for a parabola, whose
    // a is infinite.
    Extended a = 0;
    switch (def.SemiMajorAxisSource) {
        case TSemiMajorAxisSource::Direct:
            // Files give a < 0 for hyperbolas, some its magnitude; a parabola has no a.
            if (!number(FieldSemiMajorAxis, a) || e == 1) return false;
            // With e = 1.2 both 2.5 and -2.5 end as -2.5.
            if (e > 1) a = -std::fabs(a);
            break;
        case TSemiMajorAxisSource::FromPerihelionDistance: {
            Extended q;
            if (!number(FieldDistPerihelion, q)) return false;
            // For q = 2, e = 0.5 gives 4 and e = 1.5 gives -4; e = 1 is taken out first because it
            // would divide by zero.
            a = e == 1 ? q : q / (1 - e);
            break;
        }
        case TSemiMajorAxisSource::FromDailyMotion: {
            Extended n;
            if (!number(FieldDailyMotion, n) || e == 1) return false;
            std::optional<Extended> fromMotion = SemiMajorAxisFromDailyMotion(n);
            if (!fromMotion) return false;
            // The exponential is positive whatever the motion's sign, so the sign for a hyperbola
            // is set here.
            a = e > 1 ? -*fromMotion : *fromMotion;
            break;
        }
    }
    if (!std::isfinite(a) || a == 0 || (e <= 1 && a < 0)) return false;
    out.SemiMajorAxis = RoundSemiMajorAxis(a);

    if (def.PerihelionSource == TPerihelionSource::Direct) {
        if (!number(FieldLonPerihelion, out.Perihelion)) return false;
    } else {
        Extended argument;
        if (!number(FieldArgPerihelion, argument)) return false;
        // The sum may pass 360: 300 + 100 stays 400 here.
        out.Perihelion = argument + out.Node;
    }

    const bool fixed = def.DateFormat == TDateFormat::FixedJD;
    if (def.MeanAnomalySource == TMeanAnomalySource::Direct) {
        if (!number(FieldMeanAnomaly, out.MeanAnomaly)) return false;
        out.Epoch = fixed ? fixedEpoch : ReadImportDate(field(FieldEpoch), def.DateFormat, fixedEpoch);
    } else {
        // The body stands at perihelion at the time of perihelion passage.
        out.MeanAnomaly = 0;
        out.Epoch = fixed ? fixedEpoch : ReadImportDate(field(FieldPerihelionPass), def.DateFormat, fixedEpoch);
    }

    out.Class = def.MPCClassification ? DecodeClassification(field(FieldMPCClassification)) : TClassification{};
    out.Reference = def.HasReference ? field(FieldReference) : std::string_view{};
    out.Computer = def.HasComputer ? field(FieldComputer) : std::string_view{};
    // Dates report failure as -1, and so does an unreadable fixed epoch; this test is what turns
    // both into an ignored line.
    return out.Epoch > 0 && !out.Name.empty();
}

}  // namespace kestrane
