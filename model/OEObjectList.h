#pragma once
// The owning list of element-set bodies (planets, chosen minor bodies) and
// its records in documents.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "model/OrbitalObjects.h"
#include "model/OwningList.h"

namespace kestrane {

class TTaggedReader;
class TTaggedWriter;

// Owns its bodies; clearing or destroying it frees them, last first.
class TOEObjectList : public TOwningList<TOEObject> {
public:
    void Reserve(std::size_t count) { items_.reserve(count); }
    // Frees every body whose Name equals name exactly (case-sensitive), walking
    // from the last to the first.
    void RemoveByName(std::string_view name);

    // Calculate(jd) on every body in list order.
    void CalculateAll(Extended jd);
    // Calculate(jd) on the bodies first .. last-1. Light bodies (TOEObject) share
    // no state, so disjoint ranges of such a list may run on separate threads.
    void CalculateRange(std::size_t first, std::size_t last, Extended jd);

    // Minor-body list of documents: the count, then per body Name, Color, Visible,
    // Id, the eight elements and the three coordinates of Position.
    void WriteList(TTaggedWriter& writer) const;
    // Empty the list, then rebuild it from the records of documents 1.6 / 1.7,
    // 1.5 (no position) and 1.0 (no Id, no position): Id 0..8 gives a new planet
    // with the record's colour, 11 a new minor body; other records are skipped.
    // A stored Visible flag or position is not carried over. A minor body whose
    // elements lie outside their ranges (model/ValueRanges.h) is an EReadError;
    // the bodies before it stay in the list.
    void ReadListV16(TTaggedReader& reader);
    void ReadListV15(TTaggedReader& reader);
    void ReadListV10(TTaggedReader& reader);

private:
    enum class TRecordLayout { V10, V15, V16 };
    void ReadList(TTaggedReader& reader, TRecordLayout layout);
};

}  // namespace kestrane
