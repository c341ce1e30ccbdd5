#pragma once
// What receives the element sets of a whole catalogue table (ReadAllElements
// in catalogue/RecordElements.h): places 0 .. count - 1 in the order of the
// table's current index, filled in any order. The engine's all-bodies list is
// one (model/CatalogueBodies.h), so the records go straight into it. It lives
// in the foundation because both the catalogue and the model use it.

#include <cstddef>

#include "foundation/OrbitalElements.h"

namespace kestrane {

class TElementSink {
public:
    virtual ~TElementSink() = default;
    // First, with one place per record.
    virtual void Resize(std::size_t count) = 0;
    // The element set of the record at `place`; false when the sink refuses
    // it. Records that yield no body (A <= 0) and refused sets leave their
    // places empty. With a parallel reading, Put runs on several threads at
    // once, for different places.
    virtual bool Put(std::size_t place, const TOrbitalElements& el) = 0;
    // Last: the empty places are dropped, the others keep their order.
    virtual void DropEmptyPlaces() = 0;
};

}  // namespace kestrane
