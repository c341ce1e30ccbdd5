/*
 * Turns a text table of dates and coordinates into a track, or throws ETableError with the place
 * and the reason. The text is cut into lines, the range of data lines is chosen by the markers or
 * by skipping a header, and each non-blank line in it becomes one point. Range checks are made per
 * row and the date order is checked between rows, so a returned track has at least one point and
 * strictly rising dates. Lines and fields are views into the caller's text, which must stay alive
 * until parsing ends.
 */
#include "app/PositionTable.h"

#include <optional>
#include <string>
#include <vector>

#include "foundation/FileBytes.h"
#include "foundation/NumberText.h"
#include "model/ValueRanges.h"

namespace kestrane {

namespace {

constexpr std::string_view kStartOfData = "$$SOE";
constexpr std::string_view kEndOfData = "$$EOE";

std::string_view Trim(std::string_view s) {
    // The carriage return counts as blank, so lines ended by CR LF compare and parse like those
    // ended by LF.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a further line feed `end` is npos and substr takes the rest. "a\nb\n" gives two
        // lines, with no empty third one.
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Comma-separated when the row holds a comma (empty fields kept, a trailing
// comma ignored), else separated by runs of blanks.
std::vector<std::string_view> SplitFields(std::string_view row, bool& commaSeparated) {
    std::vector<std::string_view> fields;
    commaSeparated = row.find(',') != std::string_view::npos;
    if (commaSeparated) {
        for (;;) {
            const std::size_t comma = row.find(',');
            fields.push_back(Trim(row.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            row.remove_prefix(comma + 1);
        }
        // "1,2,3," is cut into four fields and the empty last one goes. One field at most is
        // dropped: "1,2,," still keeps an empty third field.
        if (fields.back().empty()) fields.pop_back();
    } else {
        row = Trim(row);
        while (!row.empty()) {
            const std::size_t end = row.find_first_of(" \t");
            fields.push_back(row.substr(0, end));
            if (end == std::string_view::npos) break;
            // Trimming removes the whole run of blanks, so several spaces between two values make
            // no empty field.
            row = Trim(row.substr(end));
        }
    }
    return fields;
}

// Row text for a message: short, and printable whatever the file holds.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and be
    // replaced as if they were control characters.
    for (const char c : text.substr(0, 60)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (text.size() > 60) out += "...";
    return out + "\"";
}

// Parses one table. Rows are handled by their index in lines_, so that Fail can name the line.
class TTableParser {
public:
    TTableParser(std::string_view text, const std::string& fileName) : lines_(SplitLines(text)), fileName_(fileName) {}

    TTrackData Parse() {
        // Without a "$$SOE" line the rows run from the second line to the end. For an empty text
        // first is 1 and last is 0, so the loop does not run and the text is refused as holding no
        // positions.
        std::size_t first = 1;  // the header line
        std::size_t last = lines_.size();
        if (const std::optional<std::size_t> start = FindLine(kStartOfData, 0)) {
            CheckUnits(*start);
            first = *start + 1;
            const std::optional<std::size_t> end = FindLine(kEndOfData, first);
            if (!end) throw ETableError(fileName_ + ": the table has \"$$SOE\" but no \"$$EOE\"");
            last = *end;
        }
        TTrackData track;
        for (std::size_t k = first; k < last; ++k) {
            if (Trim(lines_[k]).empty()) continue;
            const TTrackPoint point = ParseRow(k);
            // Equal dates are refused as well as falling ones. The check needs the row before, so
            // it stands here and not in ParseRow.
            if (!track.Points.empty() && !(point.JD > track.Points.back().JD)) {
                Fail(k, "the Julian Date " + FormatGeneral(point.JD) + " is not later than the one of the row before");
            }
            track.Points.push_back(point);
        }
        if (track.Points.empty()) throw ETableError(fileName_ + ": the table holds no positions");
        track.Start = track.Points.front().JD;
        track.End = track.Points.back().JD;
        return track;
    }

private:
    std::optional<std::size_t> FindLine(std::string_view marker, std::size_t from) const {
        for (std::size_t k = from; k < lines_.size(); ++k) {
            // The marker must be the whole line apart from blanks at its ends; a line that merely
            // mentions it does not count.
            if (Trim(lines_[k]) == marker) return k;
        }
        return std::nullopt;
    }

    // An export in kilometres would give positions a hundred million times
    // too far; its preamble says so, and such a table is refused.
    void CheckUnits(std::size_t preambleEnd) const {
        for (std::size_t k = 0; k < preambleEnd; ++k) {
            const std::string_view line = lines_[k];
            // Both texts must stand in the same line, in this upper and lower case.
            if (line.find("Output units") != std::string_view::npos && line.find("KM") != std::string_view::npos) {
                Fail(k, "the positions must be in AU, the table's output units are kilometres");
            }
        }
    }

    TTrackPoint ParseRow(std::size_t k) const {
        bool commaSeparated = false;
        const std::vector<std::string_view> fields = SplitFields(lines_[k], commaSeparated);
        std::vector<Extended> values;
        // Reading stops at the fourth value, so columns after Z are not parsed and may hold
        // anything.
        for (std::size_t f = 0; f < fields.size() && values.size() < 4; ++f) {
            // In "2451545.0, A.D. 2000-Jan-01, 1, 0, 0" field 1 is no number and is passed over,
            // which leaves the date and three coordinates. The exception is limited to rows with
            // commas, because blanks would split such a date text into several fields. An empty
            // second field is still an error.
            const std::optional<Extended> value = ParseReal(fields[f]);
            // The calendar date text beside the Julian Date in a comma-separated export.
            if (!value && f == 1 && commaSeparated && !fields[f].empty()) continue;
            if (!value) {
                Fail(k, "expected Julian Date, X, Y, Z (AU); " + Quoted(fields[f]) + " is not a number in row " +
                            Quoted(Trim(lines_[k])));
            }
            values.push_back(*value);
        }
        if (values.size() < 4) Fail(k, "expected Julian Date, X, Y, Z (AU) in row " + Quoted(Trim(lines_[k])));
        // What a spacecraft file may hold (model/ValueRanges.h), so that the
        // file written from the table can be read and shown.
        if (!IsMeaningfulJD(values[0]))
            Fail(k, "the Julian Date " + FormatGeneral(values[0]) + " lies outside the calendar (0 to 4000000)");
        for (std::size_t axis = 1; axis < 4; ++axis) {
            if (!IsMeaningfulCoordinate(values[axis]))
                Fail(k, "the coordinate " + FormatGeneral(values[axis]) +
                            " is not zero or a distance from 1e-100 to 1e6 AU");
        }
        return TTrackPoint{values[0], TVector3{values[1], values[2], values[3]}};
    }

    // Takes the index counted from 0 and reports the line counted from 1, as editors show it.
    [[noreturn]] void Fail(std::size_t lineIndex, const std::string& problem) const {
        throw ETableError(fileName_ + ":" + std::to_string(lineIndex + 1) + ": " + problem);
    }

    std::vector<std::string_view> lines_;
    std::string fileName_;
};

}  // namespace

TTrackData ParsePositionTable(std::string_view text, const std::string& fileName) {
    return TTableParser(text, fileName).Parse();
}

TTrackData ReadPositionTable(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        // A read error is passed on as ETableError, so callers have one exception type to handle
        // for a bad table and an unreadable file.
        bytes = ReadFileBytes(path);
    } catch (const EFileError& e) {
        throw ETableError(e.what());
    }
    // The view points into `bytes`, which lives until the parse has returned.
    return ParsePositionTable(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              path.string());
}

}  // namespace kestrane
