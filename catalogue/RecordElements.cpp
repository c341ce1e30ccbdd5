#include "catalogue/RecordElements.h"

#include <cmath>

namespace kestrane {

namespace {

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
    const Extended a = Table_.Number(A_);
    if (!(a > 0)) return false;
    const Extended nw = Table_.Number(NW_);
    el.Epoch = Table_.Number(DATE_);
    el.Inclination = Table_.Number(I_);
    el.Node = Table_.Number(OHM_);
    el.Perihelion = nw;
    el.SemiMajorAxis = a;
    el.DailyMotion = CatalogueDailyMotionAt1AU / (a * std::sqrt(a));
    el.Eccentricity = Table_.Number(E_);
    el.MeanLongitude = Table_.Number(M_) + nw;
    return true;
}

bool RecordToElements(const TCatalogueTable& table, TOrbitalElements& el) {
    if (!table.Active()) return false;
    return TElementReader(table).Read(el);
}

}  // namespace kestrane
