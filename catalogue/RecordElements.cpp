#include "catalogue/RecordElements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "catalogue/RowIdRange.h"
#include "foundation/Constants.h"

namespace kestrane {

namespace {

// Element set from the numbers M, NW, OHM, I, E, A, DATE; false when A gives
// no orbit (see TElementReader::Read).
bool ElementsFrom(std::span<const double> v, TOrbitalElements& el) {
    const Extended a = v[5], e = v[4];
    // An ellipse or a parabola (whose A is q) needs A > 0; a hyperbola's A is
    // negative as the element files give it, its magnitude what counts.
    const Extended size = e > 1 ? std::fabs(a) : a;
    if (!(size > 0) || !std::isfinite(size)) return false;
    const Extended nw = v[1];
    el.Epoch = v[6];
    el.Inclination = v[3];
    el.Node = v[2];
    el.Perihelion = nw;
    el.SemiMajorAxis = a;
    el.DailyMotion = GaussianDailyMotionDegrees / (size * std::sqrt(size));
    el.Eccentricity = e;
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
    : table_(table),
      m_(Require(table, "M")),
      nw_(Require(table, "NW")),
      ohm_(Require(table, "OHM")),
      i_(Require(table, "I")),
      e_(Require(table, "E")),
      a_(Require(table, "A")),
      date_(Require(table, "DATE")) {}

bool TElementReader::Read(TOrbitalElements& el) const {
    if (!table_.HasRecord()) return false;
    const double v[] = {table_.Number(m_), table_.Number(nw_), table_.Number(ohm_), table_.Number(i_),
                        table_.Number(e_), table_.Number(a_),  table_.Number(date_)};
    return ElementsFrom(v, el);
}

namespace {

// The place of each record in the order of an index, by row id.
class TPlaces {
public:
    // Row ids from `lowest` on without gaps, each in its own place.
    explicit TPlaces(std::int64_t lowest) : lowest_(lowest) {}
    // The places of the row ids in `order`.
    explicit TPlaces(const std::vector<std::int64_t>& order) {
        const auto [low, high] = std::minmax_element(order.begin(), order.end());
        if (order.empty() || RowIdDistance(*low, *high) == order.size() - 1) {
            // Record numbers are usually 1, 2, 3 ...: then the place is looked up by number.
            lowest_ = order.empty() ? 0 : *low;
            byNumber_.resize(order.size());
            for (std::size_t p = 0; p < order.size(); ++p)
                byNumber_[RowIdDistance(lowest_, order[p])] = static_cast<std::uint32_t>(p);
        } else {
            sorted_.reserve(order.size());
            for (std::size_t p = 0; p < order.size(); ++p)
                sorted_.emplace_back(order[p], static_cast<std::uint32_t>(p));
            std::sort(sorted_.begin(), sorted_.end());
        }
        mapped_ = true;
    }

    // The place of row id `id`; nothing for a record the order does not know
    // (one added since the order was read).
    std::optional<std::size_t> Of(std::int64_t id) const {
        if (!mapped_) return id >= lowest_ ? std::optional<std::size_t>(RowIdDistance(lowest_, id)) : std::nullopt;
        if (sorted_.empty()) {
            if (id < lowest_ || RowIdDistance(lowest_, id) >= byNumber_.size()) return std::nullopt;
            return byNumber_[RowIdDistance(lowest_, id)];
        }
        const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair(id, std::uint32_t{0}));
        if (it == sorted_.end() || it->first != id) return std::nullopt;
        return it->second;
    }

private:
    bool mapped_ = false;
    std::int64_t lowest_ = 0;
    std::vector<std::uint32_t> byNumber_;
    std::vector<std::pair<std::int64_t, std::uint32_t>> sorted_;
};

}  // namespace

void ReadAllElements(TCatalogueTable& table, TElementSink& sink, const TCatalogueTable::TParallelRun& parallel) {
    const int fields[] = {Require(table, "M"), Require(table, "NW"), Require(table, "OHM"), Require(table, "I"),
                          Require(table, "E"), Require(table, "A"),  Require(table, "DATE")};
    // The primary index is the order of the row ids themselves: with record
    // numbers without gaps the place follows from the number; otherwise, and
    // for a secondary index, from the row ids in index order.
    std::size_t count = 0;
    std::optional<TPlaces> places;
    if (table.IndexName().empty()) {
        count = static_cast<std::size_t>(table.RecordCount());
        const auto range = table.RowIdRange();
        if (!range) count = 0;
        if (range && count > 0 && RowIdDistance(range->first, range->second) == count - 1) places.emplace(range->first);
    }
    if (!places) {
        const std::vector<std::int64_t> order = table.RowIdsInIndexOrder();
        count = order.size();
        places.emplace(order);
    }
    sink.Resize(count);
    table.ForEachRecord(
        fields,
        [&](std::int64_t id, std::span<const double> values) {
            const std::optional<std::size_t> place = places->Of(id);
            if (!place || *place >= count) return;  // a record added since the places were counted
            TOrbitalElements el;
            if (ElementsFrom(values, el)) sink.Put(*place, el);
        },
        parallel);
    sink.DropEmptyPlaces();
}

std::vector<TOrbitalElements> ReadAllElements(TCatalogueTable& table, const TCatalogueTable::TParallelRun& parallel) {
    struct TVectorSink : TElementSink {
        std::vector<TOrbitalElements> Elements;
        std::vector<std::uint8_t> Filled;  // one byte a place, so that places can be filled at once
        void Resize(std::size_t count) override {
            Elements.resize(count);
            Filled.assign(count, 0);
        }
        bool Put(std::size_t place, const TOrbitalElements& el) override {
            Elements[place] = el;
            Filled[place] = 1;
            return true;
        }
        void DropEmptyPlaces() override {
            std::size_t kept = 0;
            for (std::size_t place = 0; place < Elements.size(); ++place)
                if (Filled[place]) Elements[kept++] = Elements[place];
            Elements.resize(kept);
        }
    } sink;
    ReadAllElements(table, sink, parallel);
    return std::move(sink.Elements);
}

bool RecordToElements(const TCatalogueTable& table, TOrbitalElements& el) {
    if (!table.Active()) return false;
    return TElementReader(table).Read(el);
}

}  // namespace kestrane
