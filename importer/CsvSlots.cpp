/*
 * Turns CSV rows into fixed-width lines. CsvColumnIndexes resolves the header to column numbers,
 * and CsvRowToSlots applies these to a data row. Both split with SplitCsvRow, so header and data
 * count columns alike. Nothing is kept between calls, so a quoted field ends with its row at the
 * latest.
 */
#include "importer/CsvSlots.h"

#include "foundation/Text.h"

namespace kestrane {

std::vector<std::string> SplitCsvRow(std::string_view row) {
    // Starting with one field makes an empty row give one empty text, and "a," two fields.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t k = 0; k < row.size(); ++k) {
        const char c = row[k];
        if (quoted) {
            // Tested before the closing quote, otherwise a doubled quote would end the quoted
            // part.
            if (c == '"' && k + 1 < row.size() && row[k + 1] == '"') {
                fields.back() += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<int> CsvColumnIndexes(std::string_view header, const std::vector<std::string>& wanted) {
    std::vector<std::string> names = SplitCsvRow(header);
    for (std::string& name : names) {
        const std::size_t first = name.find_first_not_of(" \t");
        name =
            first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    }
    std::vector<int> indexes;
    for (const std::string& choice : wanted) {
        int found = -1;
        std::string_view rest = choice;
        // With the header "id,name", the choice "full_name|name" finds nothing for its first
        // alternative, then 1 for its second.
        while (found < 0 && !rest.empty()) {
            const std::size_t bar = rest.find('|');
            const std::string_view alternative = rest.substr(0, bar);
            for (std::size_t k = 0; k < names.size() && found < 0; ++k)
                if (SameText(names[k], alternative)) found = static_cast<int>(k);
            rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        }
        indexes.push_back(found);
    }
    return indexes;
}

std::string CsvRowToSlots(std::string_view row, const std::vector<int>& indexes) {
    const std::vector<std::string> fields = SplitCsvRow(row);
    std::string slots(indexes.size() * CsvSlotWidth, ' ');
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        if (indexes[k] < 0 || static_cast<std::size_t>(indexes[k]) >= fields.size()) continue;
        const std::string& text = fields[static_cast<std::size_t>(indexes[k])];
        // As many characters are replaced as are copied, so the length stays the same and later
        // slots keep their places.
        slots.replace(k * CsvSlotWidth, std::min<std::size_t>(text.size(), CsvSlotWidth), text, 0, CsvSlotWidth);
    }
    return slots;
}

}  // namespace kestrane
