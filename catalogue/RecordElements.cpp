#include "catalogue/RecordElements.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace kestrane {

namespace {

// Element set from the numbers M, NW, OHM, I, E, A, DATE; false for A <= 0.
bool ElementsFrom(std::span<const double> v, TOrbitalElements& el) {
    const Extended a = v[5];
    if (!(a > 0)) return false;
    const Extended nw = v[1];
    el.Epoch = v[6];
    el.Inclination = v[3];
    el.Node = v[2];
    el.Perihelion = nw;
    el.SemiMajorAxis = a;
    el.DailyMotion = CatalogueDailyMotionAt1AU / (a * std::sqrt(a));
    el.Eccentricity = v[4];
    el.MeanLongitude = v[0] + nw;
    return true;
}

int Require(const TCatalogueTable& table, std::string_view name) {
    int i = table.FieldIndex(name);
    if (i < 0) throw ECatalogueError("Field '" + std::string(name) + "' not found.");
    return i;
}

}  // namespace

TElementReader::TElementReader(const TCatalogueTable& table)
    : Table_(table),
      M_(Require(table, "M")),
      NW_(Require(table, "NW")),
      OHM_(Require(table, "OHM")),
      I_(Require(table, "I")),
      E_(Require(table, "E")),
      A_(Require(table, "A")),
      DATE_(Require(table, "DATE")) {}

bool TElementReader::Read(TOrbitalElements& el) const {
    if (!Table_.HasRecord()) return false;
    const double v[] = {Table_.Number(M_), Table_.Number(NW_), Table_.Number(OHM_), Table_.Number(I_),
                        Table_.Number(E_), Table_.Number(A_),  Table_.Number(DATE_)};
    return ElementsFrom(v, el);
}

std::vector<TOrbitalElements> ReadAllElements(TCatalogueTable& table) {
    const int fields[] = {Require(table, "M"), Require(table, "NW"), Require(table, "OHM"), Require(table, "I"),
                          Require(table, "E"), Require(table, "A"),  Require(table, "DATE")};
    constexpr std::size_t n = std::size(fields);
    const auto count = static_cast<std::size_t>(table.RecordCount());
    // Every record in row-id order, kept as plain numbers.
    std::vector<std::int64_t> ids;
    std::vector<double> values;
    ids.reserve(count);
    values.reserve(count * n);
    table.ReadNumbers(fields, ids, values);

    std::vector<TOrbitalElements> result;
    result.reserve(ids.size());
    const auto append = [&](std::size_t at) {
        TOrbitalElements el;
        if (ElementsFrom(std::span<const double>(values.data() + at * n, n), el)) result.push_back(el);
    };
    if (table.IndexName().empty()) {
        // The primary index is the order of the table itself.
        for (std::size_t at = 0; at < ids.size(); ++at) append(at);
        return result;
    }
    // Record numbers are usually 1, 2, 3 ...: then the position follows from the number.
    const bool dense = !ids.empty() && ids.back() - ids.front() + 1 == static_cast<std::int64_t>(ids.size());
    for (std::int64_t id : table.RowIdsInIndexOrder()) {
        if (dense) {
            if (id >= ids.front() && id <= ids.back()) append(static_cast<std::size_t>(id - ids.front()));
        } else {
            auto it = std::lower_bound(ids.begin(), ids.end(), id);
            if (it != ids.end() && *it == id) append(static_cast<std::size_t>(it - ids.begin()));
        }
    }
    return result;
}

bool RecordToElements(const TCatalogueTable& table, TOrbitalElements& el) {
    if (!table.Active()) return false;
    return TElementReader(table).Read(el);
}

}  // namespace kestrane
