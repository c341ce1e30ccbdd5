/*
 * Turns the text of the argument file into two lists of angle polynomials and evaluates them for a
 * date, in radians. Parsing goes line by line: the first token selects the list, Slot places the
 * entry by its number, and numbers never given stay marked undefined. FundamentalArgument indexes
 * the lists without a check of its own, so CheckArgumentsDefined has to pass for a table before
 * its series is evaluated.
 */
#include "ephemeris/plan404/FundamentalArguments.h"

#include <cmath>
#include <string>

#include "ephemeris/plan404/DataText.h"
#include "foundation/Constants.h"
#include "foundation/Mathematics.h"

namespace kestrane {

namespace {

constexpr int ArgumentLimit = 64;
constexpr int EmbCoefficientLimit = 11;  // c0 .. c10
constexpr Extended DaysPer10000Years = 3652500.0L;

[[noreturn]] void Fail(std::string_view source, int line, const std::string& what) {
    throw ESeriesTableError(DataErrorText(source, line, what));
}

// Reads the argument number and makes room for it, refusing repeats.
template <typename Argument>
Argument& Slot(std::vector<Argument>& list, const TDataLine& line, std::size_t& cursor, std::string_view source) {
    int number = ReadInteger(line, cursor, source);
    if (number < 1 || number > ArgumentLimit)
        Fail(source, line.Number, "argument number " + std::to_string(number) + " out of range");
    // Lines may come in any order: if number 5 comes first, the list grows to five entries and 1
    // to 4 keep Defined false. A later resize can move the entries, so the caller must finish with
    // the returned reference before the next Slot call.
    if (list.size() < static_cast<std::size_t>(number)) list.resize(number);
    Argument& argument = list[number - 1];
    if (argument.Defined) Fail(source, line.Number, "argument " + std::to_string(number) + " given twice");
    argument.Defined = true;
    return argument;
}

}  // namespace

TFundamentalArguments ParseFundamentalArguments(std::string_view text, std::string_view source) {
    TFundamentalArguments arguments;
    for (const TDataLine& line : SplitDataLines(text)) {
        std::size_t cursor = 1;
        if (line.Tokens[0] == "planet") {
            if (line.Tokens.size() != 5)
                Fail(source, line.Number, "planet line needs 5 tokens, has " + std::to_string(line.Tokens.size()));
            TPlanetArgument& argument = Slot(arguments.Planet, line, cursor, source);
            argument.Frequency = ReadReal(line, cursor, source);
            // Both reads advance cursor, so they stay in separate statements; inside one product
            // their order would be unspecified.
            Extended phase = ReadReal(line, cursor, source);
            Extended unit = ReadReal(line, cursor, source);
            argument.Phase = phase * unit;
        } else if (line.Tokens[0] == "emb") {
            // The tokens are the keyword, the number and the coefficients. The minimum of 4
            // guarantees c0 and c1, which EmbArgument reads without a size check.
            if (line.Tokens.size() < 4 || line.Tokens.size() > 2 + EmbCoefficientLimit)
                Fail(source, line.Number,
                     "emb line needs 4 to " + std::to_string(2 + EmbCoefficientLimit) + " tokens, has " +
                         std::to_string(line.Tokens.size()));
            TEmbArgument& argument = Slot(arguments.Emb, line, cursor, source);
            while (cursor < line.Tokens.size()) argument.Coefficients.push_back(ReadReal(line, cursor, source));
        } else {
            Fail(source, line.Number, "unknown line type \"" + std::string(line.Tokens[0]) + "\"");
        }
    }
    return arguments;
}

Extended ModCircleArcsec(Extended x) {
    // Because floor rounds downwards, negative angles also land in the range: -1 gives -1 +
    // 1296000 = 1295999.
    return x - ArcsecPerCircle * std::floor(x / ArcsecPerCircle);
}

Extended PlanetArgument(const TPlanetArgument& argument, Extended days) {
    const Extended t = days / DaysPer10000Years;
    return (ModCircleArcsec(argument.Frequency * t) + argument.Phase) * ArcsecToRad;
}

Extended EmbArgument(const TEmbArgument& argument, Extended days) {
    const Extended tau = days / DaysPerJulianCentury;
    const std::vector<Extended>& c = argument.Coefficients;
    // Only the linear part is reduced; the slow terms from tau^2 on are added
    // unreduced, as in the fit.
    Extended higher = 0;
    // Horner's rule from the highest coefficient down to c2. With five coefficients j takes 4, 3,
    // 2; with just c0 and c1 the loop does not run and higher stays 0.
    for (std::size_t j = c.size(); j-- > 2;) higher = higher * tau + c[j];
    return (ModCircleArcsec(c[0] + c[1] * tau) + higher * tau * tau) * ArcsecToRad;
}

Extended FundamentalArgument(const TFundamentalArguments& arguments, TSeriesKind kind, int number, Extended days) {
    return kind == TSeriesKind::Planet ? PlanetArgument(arguments.Planet[number - 1], days)
                                       : EmbArgument(arguments.Emb[number - 1], days);
}

void CheckArgumentsDefined(const TSeriesTable& table, const TFundamentalArguments& arguments, std::string_view source) {
    auto defined = [&](int number) {
        std::size_t index = static_cast<std::size_t>(number - 1);
        return table.Kind == TSeriesKind::Planet ? index < arguments.Planet.size() && arguments.Planet[index].Defined
                                                 : index < arguments.Emb.size() && arguments.Emb[index].Defined;
    };
    for (int number = 1; number <= table.ArgumentCount(); ++number)
        if (table.MaxHarmonic[number - 1] > 0 && !defined(number))
            Fail(source, 0, "uses fundamental argument " + std::to_string(number) + ", which is not defined");
    // This argument is added directly to the longitude, so it is needed even where its
    // max_harmonic is 0 and the loop above passes over it.
    if (table.Kind == TSeriesKind::Emb && !defined(EarthMeanLongitudeArgument))
        Fail(source, 0, "emb kind needs the Earth's mean longitude (argument 3), which is not defined");
}

}  // namespace kestrane
