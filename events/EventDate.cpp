#include "events/EventDate.h"

#include <cctype>
#include <string>
#include <vector>

#include "foundation/DatesAndTimes.h"
#include "foundation/Errors.h"

namespace kestrane {

namespace {

// The items of a date between its delimiters, as ParseDate splits it.
std::vector<std::string_view> DateItems(std::string_view date) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (start <= date.size()) {
        const std::size_t end = date.find_first_of("./", start);
        const std::string_view item = date.substr(start, end == std::string_view::npos ? end : end - start);
        if (!item.empty()) items.push_back(item);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return items;
}

bool IsWholeNumber(std::string_view item) {
    if (!item.empty() && (item.front() == '+' || item.front() == '-')) item.remove_prefix(1);
    if (item.empty() || item.size() > 9) return false;
    for (const char c : item) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

}  // namespace

Extended ParseEventDate(std::string_view text) {
    const std::size_t split = text.find_first_of(" T");
    const std::string_view datePart = text.substr(0, split);
    TDateRec date{};
    ParseDate(datePart, date);
    // The Time page's parser swaps a month above 12 with the day and moves a
    // day beyond the month's end to its last day; a search takes neither.
    const std::vector<std::string_view> items = DateItems(datePart);
    if (items.size() == 3 && IsWholeNumber(items[1]) && IsWholeNumber(items[2])) {
        const int month = std::stoi(std::string(items[1]));
        const int day = std::stoi(std::string(items[2]));
        if (month < 1 || month > 12) {
            throw EConvertError("month " + std::to_string(month) + " does not exist (1 to 12) in " + std::string(text));
        }
        if (date.Month != month || date.Day != day) {
            // Beyond the month's end, or in the days the calendar reform left out.
            const int last = DaysInMonth(month, date.Year);
            const std::string days = day > last ? " (1 to " + std::to_string(last) + ")" : "";
            throw EConvertError("day " + std::to_string(day) + " does not exist in month " + std::to_string(month) +
                                " of " + std::to_string(date.Year) + days + " in " + std::string(text));
        }
    }
    if (split != std::string_view::npos) ParseTime(text.substr(split + 1), date);
    return DateRecToJD(date);
}

}  // namespace kestrane
