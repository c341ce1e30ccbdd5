#include "catalogue/RecordElements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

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

void ReadAllElements(TCatalogueTable& table, TElementSink& sink) {
    const int fields[] = {Require(table, "M"), Require(table, "NW"), Require(table, "OHM"), Require(table, "I"),
                          Require(table, "E"), Require(table, "A"),  Require(table, "DATE")};
    // The place of each record: its position in the current index. The
    // primary index is the order of the table itself.
    std::vector<std::int64_t> order;
    if (!table.IndexName().empty()) order = table.RowIdsInIndexOrder();
    const std::size_t count = table.IndexName().empty() ? static_cast<std::size_t>(table.RecordCount()) : order.size();
    // Record numbers are usually 1, 2, 3 ...: then the place is looked up by number.
    std::int64_t lowest = 0;
    std::vector<std::uint32_t> placeOfNumber;
    // Otherwise by a walk along the row ids in ascending order beside the table's pass.
    std::vector<std::pair<std::int64_t, std::uint32_t>> places;
    if (!order.empty()) {
        const auto [low, high] = std::minmax_element(order.begin(), order.end());
        if (*high - *low + 1 == static_cast<std::int64_t>(order.size())) {
            lowest = *low;
            placeOfNumber.resize(order.size());
            for (std::size_t p = 0; p < order.size(); ++p)
                placeOfNumber[static_cast<std::size_t>(order[p] - lowest)] = static_cast<std::uint32_t>(p);
        } else {
            places.reserve(order.size());
            for (std::size_t p = 0; p < order.size(); ++p) places.emplace_back(order[p], static_cast<std::uint32_t>(p));
            std::sort(places.begin(), places.end());
        }
        std::vector<std::int64_t>().swap(order);
    }

    sink.Resize(count);
    std::size_t next = 0;  // the next place in the primary order, or in `places`
    const bool primary = table.IndexName().empty();
    table.ForEachRecord(fields, [&](std::int64_t id, std::span<const double> values) {
        std::size_t place;
        if (primary) {
            place = next++;
        } else if (!placeOfNumber.empty()) {
            if (id < lowest || id - lowest >= static_cast<std::int64_t>(placeOfNumber.size())) return;
            place = placeOfNumber[static_cast<std::size_t>(id - lowest)];
        } else {
            while (next < places.size() && places[next].first < id) ++next;
            if (next == places.size() || places[next].first != id) return;
            place = places[next].second;
        }
        if (place >= count) return;  // a record added since the places were counted
        TOrbitalElements el;
        if (ElementsFrom(values, el)) sink.Put(place, el);
    });
    sink.DropEmptyPlaces();
}

std::vector<TOrbitalElements> ReadAllElements(TCatalogueTable& table) {
    struct TVectorSink : TElementSink {
        std::vector<TOrbitalElements> Elements;
        std::vector<bool> Filled;
        void Resize(std::size_t count) override {
            Elements.resize(count);
            Filled.assign(count, false);
        }
        void Put(std::size_t place, const TOrbitalElements& el) override {
            Elements[place] = el;
            Filled[place] = true;
        }
        void DropEmptyPlaces() override {
            std::size_t kept = 0;
            for (std::size_t place = 0; place < Elements.size(); ++place)
                if (Filled[place]) Elements[kept++] = Elements[place];
            Elements.resize(kept);
        }
    } sink;
    ReadAllElements(table, sink);
    return std::move(sink.Elements);
}

bool RecordToElements(const TCatalogueTable& table, TOrbitalElements& el) {
    if (!table.Active()) return false;
    return TElementReader(table).Read(el);
}

}  // namespace kestrane
