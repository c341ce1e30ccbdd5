/*
 * Keeps the text of an initialisation file as a list of lines and answers reads and edits straight
 * from it, without a separate table of keys. The constructor splits the file into lines; each
 * lookup scans them afresh through Locate, which yields line indices, and Entry then cuts the
 * found line into key and value. Edits pass CheckWritable and then change or insert single lines.
 * The Set methods stop there and need a later Save, while the Write methods save at once and put
 * the old lines back if that fails.
 */
#include "foundation/IniFile.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/Errors.h"
#include "foundation/FileBytes.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

// A fixed set, independent of the locale and usable with negative char values, which std::isspace
// does not accept.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The result points into the caller's characters and lasts only as long as they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The section name of a header line "[name]", or false for any other line.
bool SectionHeader(std::string_view line, std::string_view& name) {
    std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    std::size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    // Text after the first "]" is ignored, so "[ Main ] x" gives "Main". "[]" counts as a header
    // with an empty name and therefore still ends the section before it.
    name = Trim(t.substr(1, close - 1));
    return true;
}

// The key and value of an entry line "key=value"; comments (";") are no entries.
bool Entry(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    // The first "=" divides the line: "a=b=c" has the key "a" and the value "b=c". A ";" further
    // along stays part of the value.
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return !key.empty();
}

int DigitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // One test covers both refusals: "a" gives 10, which is no digit in base 10, and an unknown
    // character keeps -1.
    return v < base ? v : -1;
}

}  // namespace

bool ParseProfileInteger(std::string_view text, int& value) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    if (!t.empty() && t.front() == '$') {
        base = 16;
        t.remove_prefix(1);
    } else if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    // Catches blank text as well as a sign or prefix with nothing after it, such as "-" or "0x".
    if (t.empty()) return false;
    long long magnitude = 0;
    for (char c : t) {
        int d = DigitValue(c, base);
        if (d < 0) return false;
        // The limit below is checked after every digit, so the product stays far inside long long
        // however long the text is.
        magnitude = magnitude * base + d;
        // Hexadecimal texts may spell the 32-bit pattern of a negative value ("$FFFFFFFF").
        if (magnitude > (base == 16 ? 0xFFFFFFFFLL : static_cast<long long>(INT_MAX) + 1)) return false;
    }
    // "$FFFFFFFF" is 4294967295 here and becomes -1. With an explicit minus sign the digits are a
    // plain magnitude, so "-$80000000" gives -2147483648 and "-$FFFFFFFF" fails the range check.
    if (base == 16 && !negative && magnitude > INT_MAX)
        magnitude -= 0x100000000LL;
    else if (negative)
        magnitude = -magnitude;
    // Still needed for decimals: the loop lets 2147483648 through so that "-2147483648" can be
    // read, and the unsigned form is refused here.
    if (magnitude < INT_MIN || magnitude > INT_MAX) return false;
    value = static_cast<int>(magnitude);
    return true;
}

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {
    // Profiles are small; anything beyond this is no profile and is not read into memory.
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName_, ec);
    if (!ec && size > MaxFileSize)
        throw Exception("The initialisation file '" + fileName_ + "' is too large to be read.");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(fileName_, MaxFileSize);
    } catch (const EFileError&) {
        return;  // missing, unreadable or no regular file: an empty profile
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        // A single CR LF line is enough to make Save write all lines with that ending.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            crLf_ = true;
        }
        lines_.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        // When the text ends with a line break nothing remains after this, so no extra empty line
        // is stored.
        text.remove_prefix(end + 1);
    }
}

TIniFile::TLocation TIniFile::Locate(std::string_view section, std::string_view key) const {
    TLocation loc;
    bool inside = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name;
        if (SectionHeader(lines_[i], name)) {
            if (inside) break;  // the first section of that name counts, as with the profile calls
            if (SameText(name, section)) {
                inside = true;
                // Starting LastEntry at the header lets a new key go directly below it when the
                // section is empty.
                loc.Header = loc.LastEntry = static_cast<std::ptrdiff_t>(i);
            }
            continue;
        }
        if (!inside) continue;
        // Comments count too, so a new key lands after them but before the blank lines that close
        // the section.
        if (!Trim(lines_[i]).empty()) loc.LastEntry = static_cast<std::ptrdiff_t>(i);
        std::string_view k, v;
        // The first of several equal keys wins, for reading and for overwriting alike.
        if (loc.Key < 0 && Entry(lines_[i], k, v) && SameText(k, key)) loc.Key = static_cast<std::ptrdiff_t>(i);
    }
    return loc;
}

bool TIniFile::SectionExists(std::string_view section) const {
    return Locate(section, {}).Header >= 0;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Locate(section, key).Key >= 0;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    TLocation loc = Locate(section, key);
    if (loc.Key < 0) return std::string(def);
    std::string_view k, v;
    Entry(lines_[static_cast<std::size_t>(loc.Key)], k, v);
    return std::string(v);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    TLocation loc = Locate(section, key);
    if (loc.Key < 0) return def;
    std::string_view k, v;
    Entry(lines_[static_cast<std::size_t>(loc.Key)], k, v);
    int value = 0;
    // Text that is no integer falls back to def, so ReadBool gives its own default for "yes".
    return ParseProfileInteger(v, value) ? value : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

namespace {

// A name or value that would change the structure of the file when written
// (a line break starting a new line, a "]" ending a section name early, an
// "=" inside a key) is refused rather than written.
void CheckWritable(const std::string& fileName, std::string_view section, std::string_view key,
                   std::string_view value) {
    const auto lineBreak = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    std::string problem;
    // Tests run on the trimmed names because reading trims them too; a blank name could not be
    // found again. The emptiness test of the key must precede the front() calls.
    if (Trim(section).empty() || lineBreak(section) || section.find(']') != std::string_view::npos)
        problem = "the section name";
    else if (Trim(key).empty() || lineBreak(key) || key.find('=') != std::string_view::npos ||
             Trim(key).front() == ';' || Trim(key).front() == '[')
        problem = "the key name";
    else if (lineBreak(value))
        problem = "the value";
    if (!problem.empty())
        throw Exception("Cannot write [" + std::string(section) + "] " + std::string(key) +
                        " to the initialisation file '" + fileName + "': " + problem +
                        " cannot be written as one line.");
}

}  // namespace

void TIniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
    CheckWritable(fileName_, section, key, value);
    TLocation loc = Locate(section, key);
    if (loc.Key >= 0) {
        // Keep the key's own spelling; only the value changes.
        std::string_view k, v;
        // k points into the line being replaced; the new text is complete before the assignment
        // overwrites it. Blanks around the key and "=" are dropped.
        Entry(lines_[static_cast<std::size_t>(loc.Key)], k, v);
        lines_[static_cast<std::size_t>(loc.Key)] = std::string(k) + "=" + std::string(value);
    } else if (loc.Header >= 0) {
        lines_.insert(lines_.begin() + loc.LastEntry + 1, std::string(key) + "=" + std::string(value));
    } else {
        // Separates the new section from the text above by one blank line, unless the file is
        // empty or already ends with one.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        std::string header(1, '[');  // built by appending: GCC 12 misreads "[" + string (-Wrestrict)
        header.append(section).append("]");
        lines_.push_back(std::move(header));
        lines_.push_back(std::string(key) + "=" + std::string(value));
    }
}

void TIniFile::SetInteger(std::string_view section, std::string_view key, int value) {
    SetString(section, key, std::to_string(value));
}

void TIniFile::SetBool(std::string_view section, std::string_view key, bool value) {
    SetString(section, key, value ? "1" : "0");
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::vector<std::string> before = lines_;
    // Stands outside the try block because a refused name or value throws before any line has
    // changed.
    SetString(section, key, value);
    try {
        Save();
    } catch (...) {
        lines_ = std::move(before);  // the object keeps describing the file on disk
        throw;
    }
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::Save() const {
    std::string text;
    const char* eol = crLf_ ? "\r\n" : "\n";
    // Every line gets an ending, so a file whose last line had none gains one.
    for (const std::string& line : lines_) text += line + eol;
    try {
        WriteFileAtomically(fileName_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const EFileError& e) {
        throw Exception("Cannot write the initialisation file '" + fileName_ + "': " + e.Reason());
    }
}

}  // namespace kestrane
