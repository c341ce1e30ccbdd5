#pragma once
// User-defined lines between two bodies (planets 0..8 or the Sun, 9), and
// their list in documents.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/AstronomicalObject.h"
#include "model/OwningList.h"

namespace kestrane {

class TTaggedReader;
class TTaggedWriter;

class TDirection {
public:
    TDirection(std::int32_t from, std::int32_t to, TColor color) : From(from), To(to), Color(color) {}
    // Copies From, To, Color and Visible.
    void Assign(const TDirection& other);

    std::int32_t From;  // body number at the start: 0..8 planets, 9 the Sun
    std::int32_t To;    // body number at the end
    TColor Color;
    bool Visible = true;
};

// Owns its lines; clearing or destroying it frees them, last first.
class TDirectionList : public TOwningList<TDirection> {
public:
    // Clears this list and appends a copy of every line of other (From, To,
    // Color); the copies are visible.
    void AssignList(const TDirectionList& other);
    // The count, then From, To, Color and Visible of each line.
    void WriteList(TTaggedWriter& writer) const;
    // Clears the list and reads lines written by WriteList.
    void ReadList(TTaggedReader& reader);
};

}  // namespace kestrane
