/*
 * Reads a Horizons vector table into a trajectory table with a single segment. The parser first
 * finds the $$SOE and $$EOE markers, then settles centre, frame, units and time scale from the
 * header above them, and only then reads the rows, either comma-separated or as an epoch line
 * followed by its position. Positions are stored in kilometres whatever the units of the table.
 * Whatever cannot be understood ends in ThrowTrajectoryError with the file name and a line counted
 * from 1, or 0 when there is no line to point at.
 */
#include "model/HorizonsVectorTable.h"

#include <optional>
#include <vector>

#include "foundation/Constants.h"
#include "foundation/NumberText.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

constexpr std::string_view StartOfData = "$$SOE";
constexpr std::string_view EndOfData = "$$EOE";

// A header entry "Key : value" and the line it stands on.
struct THeaderValue {
    std::string Value;
    // Counted from 1, so that 0 can mean that the entry is absent.
    int Line = 0;
    bool Found() const { return Line > 0; }
};

// A blank line is no rule; the search for the column labels tests for blank lines separately.
bool IsRule(std::string_view line) {
    line = TrimBlanks(line);
    return !line.empty() && line.find_first_not_of('*') == std::string_view::npos;
}

// The value of the first header line whose key (the text before its first
// colon) is `key`, without a "{source: ...}" remark.
THeaderValue HeaderValue(const std::vector<std::string_view>& header, std::string_view key) {
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string_view line = header[k];
        // Only the first colon separates, so a value with a time of day such as "12:00:00" stays
        // whole.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || TrimBlanks(line.substr(0, colon)) != key) continue;
        std::string_view value = line.substr(colon + 1);
        if (const std::size_t remark = value.find('{'); remark != std::string_view::npos)
            value = value.substr(0, remark);
        return {std::string(TrimBlanks(value)), static_cast<int>(k) + 1};
    }
    return {};
}

// Fields separated by runs of blanks, '=' counting as a blank ("X =-1.2").
std::vector<std::string_view> Words(std::string_view line, std::string& buffer) {
    // The returned words are views into buffer: they hold until buffer is next changed, so a
    // caller must finish with one line's words before splitting another into the same buffer.
    buffer.assign(line);
    for (char& c : buffer)
        if (c == '=' || c == '\t') c = ' ';
    std::vector<std::string_view> words;
    std::string_view rest = buffer;
    for (;;) {
        rest = TrimBlanks(rest);
        if (rest.empty()) break;
        // For the last word find gives npos, and substr then takes all that remains.
        const std::size_t end = rest.find(' ');
        words.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end);
    }
    return words;
}

// Unlike Words, keeps empty fields, so that a field's index matches its column: "a,,b" gives three
// fields, and a trailing comma adds an empty one.
std::vector<std::string_view> CommaFields(std::string_view row) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t comma = row.find(',');
        fields.push_back(TrimBlanks(row.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        row.remove_prefix(comma + 1);
    }
    return fields;
}

// The centre by the body number in the last parentheses of "Sun (10)".
std::optional<TTrajectoryCentre> CentreOf(const std::string& name) {
    // Searched from the end, so parentheses within the name itself do no harm.
    const std::size_t open = name.rfind('('), close = name.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
    const std::optional<Extended> number = ParseReal(std::string_view(name).substr(open + 1, close - open - 1));
    if (!number) return std::nullopt;
    const auto id = static_cast<long long>(*number);
    if (id == 10) return TTrajectoryCentre::Sun;
    if (id == 0) return TTrajectoryCentre::SolarSystemBarycentre;
    if (id == 3) return TTrajectoryCentre::EarthMoonBarycentre;
    // The Earth has index 0 among the planets, so it is answered here, outside the loop.
    if (id == 399) return PlanetCentre(0);
    // Mercury 1/199 .. Pluto 9/999, by system barycentre or body centre; the
    // planet indexes put the Earth first.
    for (int planet = 1; planet <= 8; ++planet) {
        // Number 3, the Earth-Moon barycentre, is stepped over: planet 2 (Venus) matches 2 or 299,
        // planet 3 (Mars) 4 or 499, planet 8 (Pluto) 9 or 999.
        const int system = planet <= 2 ? planet : planet + 1;
        if (id == system || id == system * 100 + 99) return PlanetCentre(planet);
    }
    return std::nullopt;
}

// The time scale of a Julian Date column label or of a date's last word.
std::optional<TTimeScale> TimeScaleOf(std::string_view word) {
    const std::string w = UpperCase(word);
    if (w == "JDTDB" || w == "JDCT" || w == "TDB" || w == "CT") return TTimeScale::TDB;
    if (w == "JDTT" || w == "TT") return TTimeScale::TT;
    if (w == "JDUT" || w == "JDUTC" || w == "UT" || w == "UTC") return TTimeScale::UTC;
    return std::nullopt;
}

// The target's name without its body number: "Juno Spacecraft (-61)" gives
// "Juno Spacecraft".
std::string TargetName(std::string name) {
    // Cut only when a number stands between the last parentheses. In "Juno Spacecraft (-61)" the
    // parenthesis is at 16 and the size is 21, so 21 - 16 - 2 = 3 characters, "-61", are tested; a
    // name ending in other text in parentheses keeps it.
    const std::size_t open = name.rfind('(');
    if (open != std::string::npos && name.ends_with(')') &&
        ParseReal(std::string_view(name).substr(open + 1, name.size() - open - 2)))
        name = std::string(TrimBlanks(std::string_view(name).substr(0, open)));
    return name;
}

}  // namespace

bool IsHorizonsVectorTable(std::string_view text) {
    for (const std::string_view line : TrajectoryLines(text))
        if (TrimBlanks(line) == StartOfData) return true;
    return false;
}

TTrajectoryTable ParseHorizonsVectorTable(std::string_view text, const std::string& fileName) {
    const std::vector<std::string_view> lines = TrajectoryLines(text);
    // The code below counts on this call not returning: *centreKind and *scale, for instance, are
    // read straight after their checks.
    const auto fail = [&](int line, const std::string& message) { ThrowTrajectoryError(fileName, line, message); };
    std::size_t soe = 0;
    while (soe < lines.size() && TrimBlanks(lines[soe]) != StartOfData) ++soe;
    if (soe == lines.size()) fail(0, "no line $$SOE: this is not a Horizons vector table");
    // The end marker is looked for only below the start marker, so one standing earlier does not
    // count.
    std::size_t eoe = soe + 1;
    while (eoe < lines.size() && TrimBlanks(lines[eoe]) != EndOfData) ++eoe;
    if (eoe == lines.size())
        fail(static_cast<int>(soe) + 1, "the table that starts here has no line $$EOE: the file is cut short");
    // Stops before $$SOE, so a data row can never be taken for a header entry.
    const std::vector<std::string_view> header(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(soe));

    TTrajectoryTable table;
    table.Format = "Horizons vector table";
    TTrajectorySegment segment;

    const THeaderValue target = HeaderValue(header, "Target body name");
    // The one entry here that may be missing without any consequence but an empty name.
    table.Name = TargetName(target.Value);

    const THeaderValue centre = HeaderValue(header, "Center body name");
    if (!centre.Found()) fail(0, "the header names no centre (\"Center body name\")");
    const std::optional<TTrajectoryCentre> centreKind = CentreOf(centre.Value);
    if (!centreKind)
        fail(centre.Line, "the centre \"" + centre.Value +
                              "\" cannot be turned into heliocentric positions; make the table with the Sun, the "
                              "solar-system barycentre, the Earth or a planet as centre");
    segment.Centre = *centreKind;
    // A table without this entry is accepted. A named site has to be the centre of the body,
    // because segment.Centre can express a body but no place on its surface.
    const THeaderValue site = HeaderValue(header, "Center-site name");
    if (site.Found() && UpperCase(site.Value) != "BODY CENTER" && UpperCase(site.Value) != "GEOCENTRIC")
        fail(site.Line, "the table is seen from the site \"" + site.Value +
                            "\", not from the centre of the body; choose the body centre");

    const THeaderValue frame = HeaderValue(header, "Reference frame");
    if (!frame.Found()) fail(0, "the header names no frame (\"Reference frame\")");
    // The key is compared letter for letter, so its clipped spelling has to stay.
    const THeaderValue system = HeaderValue(header, "Coordinate systm");
    // The frame may be spread over two entries; joining them lets one search see the words of
    // both.
    const std::string frameName = system.Found() ? frame.Value + " " + system.Value : frame.Value;
    const std::string frameText = UpperCase(frameName);
    const int frameLine = system.Found() ? system.Line : frame.Line;
    // Tested before the fixed frames, since a text with "of date" may also hold "ecliptic" or
    // "equator" and would otherwise pass for one of them.
    if (frameText.find("OF DATE") != std::string::npos || frameText.find("BODY") != std::string::npos)
        fail(frameLine,
             "the frame \"" + frameName + "\" turns with time; make the table in the ecliptic or the ICRF of J2000");
    // Goes before the general words below, which would place a B1950 ecliptic or equator at J2000.
    if (frameText.find("B1950") != std::string::npos) {
        segment.Frame = frameText.find("ECLIPTIC") != std::string::npos ? TTrajectoryFrame::EclipticB1950
                                                                        : TTrajectoryFrame::EquatorB1950;
    } else if (frameText.find("ECLIPTIC") != std::string::npos) {
        // Ahead of ICRF and J2000, because a joined text may name both: "ICRF" with "Ecliptic of
        // J2000" has ecliptic axes.
        segment.Frame = TTrajectoryFrame::EclipticJ2000;
    } else if (frameText.find("ICRF") != std::string::npos || frameText.find("J2000") != std::string::npos ||
               frameText.find("EQUATOR") != std::string::npos) {
        segment.Frame = TTrajectoryFrame::EquatorJ2000;
    } else {
        fail(frameLine, "the frame \"" + frame.Value + "\" is not one that can be turned (ICRF, J2000 or B1950)");
    }

    const THeaderValue units = HeaderValue(header, "Output units");
    if (!units.Found()) fail(0, "the header names no units (\"Output units\": KM-S, KM-D or AU-D)");
    const std::string unitText = UpperCase(units.Value);
    // Kilometres in one unit of the table. Only the length matters, as velocities are not kept:
    // KM-S and KM-D both give 1.
    Extended kmPerUnit = 0;
    if (unitText.starts_with("KM")) {
        kmPerUnit = 1;
    } else if (unitText.starts_with("AU")) {
        kmPerUnit = AstronomicalUnitKm;
    } else {
        fail(units.Line, "the units \"" + units.Value + "\" are not KM-S, KM-D or AU-D");
    }

    // The column labels: the lines between the last two rules above $$SOE.
    std::size_t labelsEnd = soe;
    while (labelsEnd > 0 && (IsRule(lines[labelsEnd - 1]) || TrimBlanks(lines[labelsEnd - 1]).empty())) --labelsEnd;
    // labelsEnd now lies just past the last label line, and the search goes up to the rule above
    // it. With rules at indexes 10 and 12 and $$SOE at 13, labelsEnd is 12 and labelsStart 11.
    // Without an upper rule it runs to the top of the header.
    std::size_t labelsStart = labelsEnd;
    while (labelsStart > 0 && !IsRule(lines[labelsStart - 1])) --labelsStart;
    std::string labelText;
    // The added comma keeps the last label of one line apart from the first of the next.
    for (std::size_t k = labelsStart; k < labelsEnd; ++k) labelText.append(lines[k]).append(",");
    // These are views into labelText, which must stay unchanged while labels is in use, down to
    // the search for X, Y and Z.
    std::vector<std::string_view> labels = CommaFields(labelText);
    std::optional<TTimeScale> scale;
    std::string buffer;
    for (const std::string_view label : labels) {
        for (const std::string_view word : Words(label, buffer)) {
            // A JD word that TimeScaleOf does not know leaves scale empty, so the search goes on
            // to the next one.
            if (!scale && UpperCase(word).starts_with("JD")) scale = TimeScaleOf(word);
        }
    }
    const THeaderValue start = HeaderValue(header, "Start time");
    // The fallback when no column label settles it: a start time ending in "12:00:00.0000 TDB"
    // gives TDB by its last word.
    if (!scale && start.Found()) {
        const std::vector<std::string_view> words = Words(start.Value, buffer);
        if (!words.empty()) scale = TimeScaleOf(words.back());
    }
    if (!scale)
        fail(start.Line,
             "the table names no time scale (a column JDTDB, JDTT or JDUT, or a start time in TDB, TT "
             "or UT)");
    segment.TimeScale = *scale;

    // Reads a number or fails with the line and the name of the quantity, so the callers need no
    // check of their own.
    const auto number = [&](std::string_view field, int line, const char* what) {
        const std::optional<Extended> value = ParseReal(field);
        if (!value) fail(line, std::string("cannot read the ") + what + " \"" + std::string(field) + "\"");
        return *value;
    };
    // The first row that is not blank decides for the whole table. If there is none, csv stays
    // false and the check for empty States reports it.
    bool csv = false;
    for (std::size_t k = soe + 1; k < eoe; ++k) {
        if (!TrimBlanks(lines[k]).empty()) {
            csv = lines[k].find(',') != std::string_view::npos;
            break;
        }
    }
    if (csv) {
        // X, Y and Z by their labels, else after the Julian Date and the calendar date.
        std::size_t x = 2;
        // Labels must match exactly, so VX is not taken for X. For "JDTDB, Calendar Date (TDB), X,
        // Y, Z" x is 2. Adding 2 to k, rather than subtracting from the size, keeps a list of
        // fewer than three labels from wrapping round.
        for (std::size_t k = 0; k + 2 < labels.size(); ++k)
            if (labels[k] == "X" && labels[k + 1] == "Y" && labels[k + 2] == "Z") x = k;
        for (std::size_t k = soe + 1; k < eoe; ++k) {
            const int line = static_cast<int>(k) + 1;
            if (TrimBlanks(lines[k]).empty()) continue;
            const std::vector<std::string_view> fields = CommaFields(lines[k]);
            // With x at 2 a row needs five fields; further ones, such as velocities, are ignored.
            if (fields.size() < x + 3) fail(line, "the row has fewer than " + std::to_string(x + 3) + " fields");
            TTrajectoryState state;
            state.Line = line;
            state.JD = number(fields[0], line, "Julian Date");
            state.PositionKm = {number(fields[x], line, "X") * kmPerUnit, number(fields[x + 1], line, "Y") * kmPerUnit,
                                number(fields[x + 2], line, "Z") * kmPerUnit};
            segment.States.push_back(state);
        }
    } else {
        // An epoch line "2451545.0 = A.D. 2000-Jan-01 12:00:00.0000 TDB", then
        // the position labelled "X = .. Y = .. Z = .." or as three numbers.
        bool open = false, placed = false;
        TTrajectoryState state;
        // Stores the state in hand. Runs at each epoch line, where it does nothing for the first,
        // and once more after the loop.
        const auto close = [&] {
            if (open && !placed) fail(state.Line, "the state of this epoch has no position X, Y, Z");
            if (open) segment.States.push_back(state);
            open = placed = false;
        };
        for (std::size_t k = soe + 1; k < eoe; ++k) {
            const int line = static_cast<int>(k) + 1;
            const std::vector<std::string_view> words = Words(lines[k], buffer);
            if (words.empty()) continue;
            // Words has turned the "=" into a blank, so the era directly follows the Julian Date
            // as the second word.
            if (words.size() >= 2 && (words[1] == "A.D." || words[1] == "B.C.")) {
                close();
                // Starts afresh, so nothing of the previous epoch is carried over.
                state = {};
                state.Line = line;
                state.JD = number(words[0], line, "Julian Date");
                open = true;
                continue;
            }
            if (!open) fail(line, "a position before the first epoch line");
            if (placed) continue;  // velocities, light time, range
            static constexpr std::string_view axes[3] = {"X", "Y", "Z"};
            std::optional<Extended> xyz[3];
            // Each label takes the word after it as its number; the bound keeps a label at the end
            // of a line from reading past the words.
            for (std::size_t w = 0; w + 1 < words.size(); ++w) {
                for (int axis = 0; axis < 3; ++axis)
                    if (words[w] == axes[axis]) xyz[axis] = number(words[w + 1], line, "coordinate");
            }
            // Without labels the first three words are the position, but only if the first one is
            // a number, so that a line of text is passed over.
            if (!xyz[0] && !xyz[1] && !xyz[2] && words.size() >= 3 && ParseReal(words[0])) {
                for (int axis = 0; axis < 3; ++axis)
                    xyz[axis] = number(words[static_cast<std::size_t>(axis)], line, "coordinate");
            }
            if (!xyz[0] && !xyz[1] && !xyz[2]) continue;
            // All three coordinates have to stand on one line; they are not gathered from several.
            if (!xyz[0] || !xyz[1] || !xyz[2]) fail(line, "the position lacks one of X, Y and Z");
            state.PositionKm = {*xyz[0] * kmPerUnit, *xyz[1] * kmPerUnit, *xyz[2] * kmPerUnit};
            placed = true;
        }
        // No epoch line follows the last state, so it is stored here.
        close();
    }
    if (segment.States.empty()) fail(static_cast<int>(soe) + 1, "the table holds no states between $$SOE and $$EOE");
    table.Segments.push_back(std::move(segment));
    return table;
}

}  // namespace kestrane
