/*
 * Recognises a CCSDS orbit ephemeris message and turns its text into a table of trajectory
 * segments. The parser makes one pass over the lines and keeps track of the part it stands in,
 * since the same line means different things in the header, a metadata block, the states and a
 * covariance block. Small helpers turn single words into an epoch, a centre, a frame or a time
 * scale and return nothing for what they do not know; the parser alone turns that into an error
 * with its line number. A segment is gathered in one local variable and moved into the table when
 * the next metadata block or the end of the text closes it.
 */
#include "model/OrbitEphemerisMessage.h"

#include <charconv>
#include <optional>
#include <vector>

#include "foundation/DatesAndTimes.h"
#include "foundation/NumberText.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

constexpr std::string_view VersionKey = "CCSDS_OEM_VERS";

// The word must stand alone or be followed by a blank, so a keyword that merely begins with it,
// such as "COMMENTARY = x", is still read as a keyword.
bool IsComment(std::string_view line) {
    return line == "COMMENT" || line.starts_with("COMMENT ") || line.starts_with("COMMENT\t");
}

// "KEY = value": the key and the value, trimmed; empty key when the line has no '='.
std::pair<std::string_view, std::string_view> KeyValue(std::string_view line) {
    // Splits at the first '=', so a value may hold further ones. A line "= 5" also gives an empty
    // key, and the callers refuse it like a line without '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    return {TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

// Unsigned decimal digits only: a sign, a blank or an empty text gives nothing. The result of
// from_chars goes unchecked because callers pass at most four characters, which always fit an int.
std::optional<int> Digits(std::string_view text) {
    int value = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "YYYY-MM-DDThh:mm:ss[.s..][Z]" or "YYYY-DDDThh:mm:ss[.s..][Z]" as a Julian Date.
std::optional<Extended> EpochJD(std::string_view text) {
    // The Z is only dropped; the scale of the epoch comes from TIME_SYSTEM.
    if (text.ends_with('Z')) text.remove_suffix(1);
    const std::size_t t = text.find('T');
    if (t == std::string_view::npos) return std::nullopt;
    const std::string_view date = text.substr(0, t), time = text.substr(t + 1);
    // The sizes are tested before the characters they protect, and the fixed substr positions
    // below rely on both.
    if (date.size() < 8 || date[4] != '-' || time.size() < 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
    const std::optional<int> year = Digits(date.substr(0, 4));
    const std::optional<int> hour = Digits(time.substr(0, 2)), minute = Digits(time.substr(3, 2));
    const std::optional<Extended> second = ParseReal(time.substr(6));
    // Seconds run up to just below 61 to admit a leap second: 23:59:60 gives 86400 / 86400, one
    // whole day, which is 0h of the next date.
    if (!year || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second < 0 || *second >= 61)
        return std::nullopt;
    TDateRec r;
    r.Year = *year;
    Extended dayOffset = 0;
    if (date.size() == 10 && date[7] == '-') {
        const std::optional<int> month = Digits(date.substr(5, 2)), day = Digits(date.substr(8, 2));
        if (!month || !day) return std::nullopt;
        r.Month = *month;
        r.Day = *day;
    } else if (date.size() == 8) {
        // A day of the year is counted from 1 January: 2000-060 becomes 1 January plus 59 days, 29
        // February. The limit of 365 or 366 keeps it within its year.
        const std::optional<int> dayOfYear = Digits(date.substr(5, 3));
        if (!dayOfYear || *dayOfYear < 1 || *dayOfYear > (IsLeapYear(*year) ? 366 : 365)) return std::nullopt;
        r.Month = 1;
        r.Day = 1;
        dayOffset = *dayOfYear - 1;
    } else {
        return std::nullopt;
    }
    // Month and day of the calendar form have only been read as digits so far; their ranges are
    // left to this check, where 0 means a valid date.
    if (ValidateDate(r) != 0) return std::nullopt;
    // The time of day is added as a fraction: 12:30:00 gives 45000 / 86400, about 0.5208 days.
    return DateRecToJD(r) + dayOffset + ((*hour * 60 + *minute) * 60 + *second) / 86400.0L;
}

// Letter case does not matter. The Earth and the Earth-Moon barycentre stay distinct centres,
// while for the other planets the barycentre of the system is taken as the planet itself.
std::optional<TTrajectoryCentre> CentreOf(std::string_view name) {
    const std::string n = UpperCase(name);
    if (n == "SUN") return TTrajectoryCentre::Sun;
    if (n == "SOLAR SYSTEM BARYCENTER" || n == "SSB") return TTrajectoryCentre::SolarSystemBarycentre;
    if (n == "EARTH") return PlanetCentre(0);
    if (n == "EARTH BARYCENTER" || n == "EARTH-MOON BARYCENTER" || n == "EARTH MOON BARYCENTER" || n == "EMB")
        return TTrajectoryCentre::EarthMoonBarycentre;
    static const char* const planets[] = {"MERCURY", "VENUS",  "MARS",    "JUPITER",
                                          "SATURN",  "URANUS", "NEPTUNE", "PLUTO"};
    // The Earth is number 0, so the table starts at number 1: "MARS" at index 2 is planet 3.
    for (int planet = 1; planet <= 8; ++planet) {
        const std::string p = planets[planet - 1];
        if (n == p || n == p + " BARYCENTER") return PlanetCentre(planet);
    }
    return std::nullopt;
}

// The five equatorial names of J2000 share one frame; no difference between them is kept.
std::optional<TTrajectoryFrame> FrameOf(std::string_view name) {
    const std::string n = UpperCase(name);
    if (n == "EME2000" || n == "ICRF" || n == "J2000" || n == "GCRF" || n == "MEME2000")
        return TTrajectoryFrame::EquatorJ2000;
    if (n == "ECLIPJ2000") return TTrajectoryFrame::EclipticJ2000;
    if (n == "B1950") return TTrajectoryFrame::EquatorB1950;
    return std::nullopt;
}

std::optional<TTimeScale> TimeSystemOf(std::string_view name) {
    const std::string n = UpperCase(name);
    if (n == "TDB" || n == "ET") return TTimeScale::TDB;
    if (n == "TT") return TTimeScale::TT;
    if (n == "TAI") return TTimeScale::TAI;
    if (n == "GPS") return TTimeScale::GPS;
    if (n == "UTC") return TTimeScale::UTC;
    if (n == "UT1") return TTimeScale::UT1;
    if (n == "TCB") return TTimeScale::TCB;
    if (n == "TCG") return TTimeScale::TCG;
    return std::nullopt;
}

}  // namespace

bool IsOrbitEphemerisMessage(std::string_view text) {
    for (const std::string_view line : TrajectoryLines(text)) {
        const std::string_view trimmed = TrimBlanks(line);
        if (!trimmed.empty()) return trimmed.starts_with(VersionKey);
    }
    return false;
}

TTrajectoryTable ParseOrbitEphemerisMessage(std::string_view text, const std::string& fileName) {
    const std::vector<std::string_view> lines = TrajectoryLines(text);
    // Must not return: the code after a failed check dereferences the optional it has just tested.
    const auto fail = [&](int line, const std::string& message) { ThrowTrajectoryError(fileName, line, message); };
    TTrajectoryTable table;

    // META_START leads from Header or Data to Metadata, META_STOP on to Data, and the covariance
    // markers from Data to Covariance and back.
    enum class TPart { Header, Metadata, Data, Covariance };
    TPart part = TPart::Header;
    bool versionSeen = false;
    TTrajectorySegment segment;
    // The metadata lines that set the segment's centre, frame and time system.
    int metaStart = 0, centreLine = 0, frameLine = 0, timeLine = 0;
    // In the header there is no segment yet, so the first META_START adds nothing. The reset gives
    // the next block a fresh segment after the move.
    const auto finishSegment = [&] {
        if (part == TPart::Data || part == TPart::Covariance) table.Segments.push_back(std::move(segment));
        segment = {};
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Counted from 1, which leaves 0 free to mean "not seen" in the metadata variables and "no
        // particular line" in errors.
        const int line = static_cast<int>(k) + 1;
        const std::string_view trimmed = TrimBlanks(lines[k]);
        if (trimmed.empty() || IsComment(trimmed)) continue;
        if (!versionSeen) {
            const auto [key, value] = KeyValue(trimmed);
            if (key != VersionKey) fail(line, "this is not an orbit ephemeris message (no CCSDS_OEM_VERS first)");
            const std::optional<Extended> version = ParseReal(value);
            if (!version || *version < 1 || *version >= 4)
                fail(line, "OEM version \"" + std::string(value) + "\" is not 1.0, 2.0 or 3.0");
            table.Format = "CCSDS OEM " + std::string(value);
            versionSeen = true;
            continue;
        }
        // Tested before the parts are told apart, because this line ends both the header and the
        // previous segment's states.
        if (trimmed == "META_START") {
            if (part == TPart::Metadata) fail(line, "META_START inside a metadata block");
            if (part == TPart::Covariance) fail(line, "META_START inside a covariance block");
            finishSegment();
            part = TPart::Metadata;
            metaStart = line;
            // Each block must name its own centre, frame and time system; nothing carries over
            // from the block before.
            centreLine = frameLine = timeLine = 0;
            continue;
        }
        if (part == TPart::Header) {
            if (KeyValue(trimmed).first.empty()) fail(line, "a header line must read KEYWORD = value");
            continue;
        }
        if (part == TPart::Metadata) {
            if (trimmed == "META_STOP") {
                // A missing keyword has no line of its own, so the error points to the start of
                // the block.
                if (!centreLine) fail(metaStart, "the metadata block has no CENTER_NAME");
                if (!frameLine) fail(metaStart, "the metadata block has no REF_FRAME");
                if (!timeLine) fail(metaStart, "the metadata block has no TIME_SYSTEM");
                part = TPart::Data;
                continue;
            }
            const auto [key, value] = KeyValue(trimmed);
            if (key.empty()) fail(line, "a metadata line must read KEYWORD = value");
            // The first name that is not empty stands for the whole table; later ones fall through
            // and are ignored, as are keywords not handled here.
            if (key == "OBJECT_NAME" && table.Name.empty()) {
                table.Name = std::string(value);
            } else if (key == "CENTER_NAME") {
                const std::optional<TTrajectoryCentre> centre = CentreOf(value);
                if (!centre)
                    fail(line, "the centre \"" + std::string(value) +
                                   "\" cannot be turned into heliocentric positions (SUN, SOLAR SYSTEM BARYCENTER, "
                                   "EARTH or a planet)");
                segment.Centre = *centre;
                centreLine = line;
            } else if (key == "REF_FRAME") {
                const std::optional<TTrajectoryFrame> frame = FrameOf(value);
                if (!frame)
                    fail(line, "the frame \"" + std::string(value) +
                                   "\" cannot be turned into the ecliptic (EME2000, ICRF, J2000 or ECLIPJ2000)");
                segment.Frame = *frame;
                frameLine = line;
            } else if (key == "TIME_SYSTEM") {
                const std::optional<TTimeScale> scale = TimeSystemOf(value);
                if (!scale) fail(line, "the time system \"" + std::string(value) + "\" is not known");
                segment.TimeScale = *scale;
                timeLine = line;
            }
            continue;
        }
        if (part == TPart::Covariance) {
            // The matrix lines are passed over unread, and states may follow the block.
            if (trimmed == "COVARIANCE_STOP") part = TPart::Data;
            continue;
        }
        // Data.
        if (trimmed == "COVARIANCE_START") {
            part = TPart::Covariance;
            continue;
        }
        if (trimmed == "DATA_START" || trimmed == "DATA_STOP") continue;
        std::vector<std::string_view> fields;
        // Trimming after each field keeps a run of blanks from producing empty fields. The fields
        // are views into the text, not copies.
        for (std::string_view rest = trimmed; !rest.empty(); rest = TrimBlanks(rest)) {
            const std::size_t end = rest.find_first_of(" \t");
            fields.push_back(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end);
        }
        // Seven fields are the epoch, position and velocity; ten add the acceleration.
        if (fields.size() != 7 && fields.size() != 10)
            fail(line, "a state line needs an epoch and 6 or 9 numbers, not " + std::to_string(fields.size() - 1));
        TTrajectoryState state;
        state.Line = line;
        const std::optional<Extended> jd = EpochJD(fields[0]);
        if (!jd) fail(line, "cannot read the epoch \"" + std::string(fields[0]) + "\" (YYYY-MM-DDThh:mm:ss)");
        state.JD = *jd;
        Extended xyz[3];
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::optional<Extended> value = ParseReal(fields[axis + 1]);
            if (!value) fail(line, "cannot read the coordinate \"" + std::string(fields[axis + 1]) + "\"");
            xyz[axis] = *value;
        }
        // Velocities and accelerations are not stored, but an unreadable one still refuses the
        // line.
        for (std::size_t f = 4; f < fields.size(); ++f)
            if (!ParseReal(fields[f])) fail(line, "cannot read the number \"" + std::string(fields[f]) + "\"");
        state.PositionKm = {xyz[0], xyz[1], xyz[2]};
        segment.States.push_back(state);
    }
    if (!versionSeen) fail(0, "the file is empty");
    // Has to come before finishSegment, which would drop the unfinished block without an error.
    if (part == TPart::Metadata) fail(metaStart, "the metadata block has no META_STOP");
    finishSegment();
    // A segment without states is accepted as long as another one holds some.
    std::size_t states = 0;
    for (const TTrajectorySegment& s : table.Segments) states += s.States.size();
    if (states == 0) fail(0, "the message holds no state lines");
    return table;
}

}  // namespace kestrane
