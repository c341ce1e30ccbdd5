#pragma once
// Initialisation files ("kx.ini", ".imd" import definitions) with the
// semantics of the Windows profile calls: "[Section]" headers, "Key=Value"
// lines, section and key names compared without regard to ASCII case.
//
// The file is read once when the object is made. Every Write... call updates
// the text and writes the whole file at once: an existing key is overwritten
// in place, a new key goes after the last entry of its section, a new section
// is appended at the end of the file, and every other line (comments, blank
// lines, lines of other sections) is kept as it was. Writing is atomic: the
// new text goes to a temporary file in the same folder, which replaces the
// target only after it has been written and flushed completely; on failure
// an Exception names the file and the old file is left intact.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

class TIniFile {
public:
    // Reads `fileName` if it exists; a missing file is an empty profile. A
    // file larger than MaxFileSize raises an Exception.
    explicit TIniFile(std::string fileName);
    static constexpr std::uintmax_t MaxFileSize = 16u << 20;

    const std::string& FileName() const { return fileName_; }

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // The value text with surrounding blanks removed, or `def` when the key is missing.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal, or hexadecimal after "$", "0x" or "0X", with an optional sign;
    // a missing key or a text that is not a 32-bit integer gives `def`.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // An integer read with the default 0 or 1; any value other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // A section name with "]" or a line break, a key with "=" or a line break
    // (or starting with ";" or "["), and a value with a line break would
    // change the file's structure: they raise an Exception and nothing is written.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"

    // The same changes in memory only, for a file that is written once after
    // many keys (Save): the same checks, nothing written yet.
    void SetString(std::string_view section, std::string_view key, std::string_view value);
    void SetInteger(std::string_view section, std::string_view key, int value);
    void SetBool(std::string_view section, std::string_view key, bool value);
    // Writes the whole text at once, atomically; an Exception names the file.
    void Save() const;

private:
    struct TLocation {
        std::ptrdiff_t Header = -1;     // line of the section header, -1 when absent
        std::ptrdiff_t Key = -1;        // line of the key, -1 when absent
        std::ptrdiff_t LastEntry = -1;  // last non-blank line of the section
    };
    TLocation Locate(std::string_view section, std::string_view key) const;

    std::string fileName_;
    std::vector<std::string> lines_;
    bool crLf_ = false;  // the file's own line ends are kept when it is rewritten
};

// Reads an integer the way profile values are read (see ReadInteger); false
// when `text` is not one.
bool ParseProfileInteger(std::string_view text, int& value);

}  // namespace kestrane
