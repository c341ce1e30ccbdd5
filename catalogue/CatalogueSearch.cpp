#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "catalogue/CatalogueTable.h"
#include "catalogue/CatalogueTableState.h"

// Finding a body by what a user types into the search dialog.

namespace kestrane {

using namespace table_state;

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The number of "4" or "(4)"; nothing for any other text.
std::optional<std::int64_t> BodyNumber(std::string_view text) {
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0) return std::nullopt;
    return number;
}

// The text as a LIKE pattern that matches it literally ('\' escapes).
std::string LikeLiteral(std::string_view text) {
    std::string pattern;
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::optional<TBookmark> FirstRowId(TSqliteStatement& st) {
    if (!st.Step()) return std::nullopt;
    return st.ColumnInt64(0);
}

}  // namespace

std::optional<TBookmark> TCatalogueTable::FindBody(std::string_view typed) {
    TState& s = Need(s_);
    const int nameField = FieldIndex("NAME");
    if (nameField < 0) return std::nullopt;
    const std::string name = QuoteIdentifier(s.FieldNames[static_cast<std::size_t>(nameField)]);
    const std::string text(Trimmed(typed));
    std::optional<TBookmark> found;
    s.WithIdleCursor([&] {
        // The first name in name order from `from` on, when it starts so.
        const auto firstNameFrom = [&](const std::string& from) -> std::optional<TBookmark> {
            TSqliteStatement st = s.Db.Prepare("SELECT rowid, " + name + s.From() + " WHERE " + name +
                                               " >= ? ORDER BY " + name + " LIMIT 1");
            st.BindText(1, from);
            if (!st.Step() || !st.ColumnText(1).starts_with(from)) return std::nullopt;
            return st.ColumnInt64(0);
        };
        if (const std::optional<std::int64_t> number = BodyNumber(text)) {
            found = firstNameFrom("(" + std::to_string(*number) + ") ");
            if (const int numberField = FieldIndex("NO"); !found && numberField >= 0) {
                const std::string& column = s.FieldNames[static_cast<std::size_t>(numberField)];
                TSqliteStatement st =
                    s.Db.Prepare("SELECT rowid" + s.From() + " WHERE " + QuoteIdentifier(column) + " = ? LIMIT 1");
                st.BindInt64(1, *number);
                found = FirstRowId(st);
            }
            if (found) return;
        }
        if (!text.empty() && (found = firstNameFrom(text))) return;
        // One pass over the names: the whole name (or the part after the
        // number) first, then a start, then a part anywhere; LIKE ignores
        // the case of ASCII letters.
        const std::string literal = LikeLiteral(text);
        const std::string like = " LIKE ? ESCAPE '\\'";
        TSqliteStatement st = s.Db.Prepare(
            "SELECT rowid" + s.From() + " WHERE " + name + like + " ORDER BY CASE WHEN " + name + like + " OR " + name +
            like + " THEN 0 WHEN " + name + like + " OR " + name + like + " THEN 1 ELSE 2 END, " + name + " LIMIT 1");
        const std::string patterns[] = {"%" + literal + "%", literal, "(%) " + literal, literal + "%",
                                        "(%) " + literal + "%"};
        for (int k = 0; k < 5; ++k) st.BindText(k + 1, patterns[k]);
        found = FirstRowId(st);
    });
    return found;
}

}  // namespace kestrane
