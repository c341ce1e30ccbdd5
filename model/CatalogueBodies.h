#pragma once
// The all-bodies list: every body of the catalogue table, drawn as a dot.
// These bodies are anonymous (no name, Id 11, the one colour of the list) and
// only ever dots, so the list keeps no objects: it keeps the constants of each
// orbit, prepared once when the list is filled, and the positions of the last
// computation, in blocks of KeplerLanes bodies (ephemeris/KeplerLanes.h), 88
// bytes a body. Positions are heliocentric, rectangular, AU, in the frame of
// the elements, computed in double precision.
//
// Disjoint ranges of blocks may be computed on separate threads at once.
// The list receives a catalogue table's element sets straight from
// ReadAllElements (catalogue/RecordElements.h) as a TElementSink.

#include <cstddef>
#include <span>
#include <vector>

#include <cstdint>

#include "catalogue/ElementSink.h"
#include "ephemeris/KeplerLanes.h"
#include "foundation/BulkAllocator.h"
#include "model/AstronomicalObject.h"

namespace kestrane {

class TCatalogueBodies : public TElementSink {
public:
    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Frees every body and the memory they took.
    void Clear();
    void Reserve(std::size_t count);

    // Appends a body at the zero position; false, and nothing appended, for an
    // element set that Kepler motion cannot move (see IsElliptic).
    bool Add(const TOrbitalElements& el);

    // Filling by places, for a reader that meets the bodies out of order:
    // Resize makes `count` empty places (Count() counts them until the end),
    // Put fills one (false, and the place stays empty, for an element set
    // that Kepler motion cannot move), and DropEmptyPlaces removes the places
    // that were not filled, keeping the order of the others. Put may run on
    // several threads at once for different places; the memory of a place is
    // first touched there.
    void Resize(std::size_t count) override;
    bool Put(std::size_t place, const TOrbitalElements& el) override;
    void DropEmptyPlaces() override;

    // The colour of every body: the minor bodies' colour (slot 11).
    TColor Color = 0x008080;

    // Blocks of KeplerLanes bodies; the lanes beyond Count() in the last block
    // hold bodies at rest at the origin.
    std::size_t BlockCount() const { return orbits_.size(); }
    // Computes the positions of blocks first .. last - 1 for jd.
    void CalculateBlocks(std::size_t first, std::size_t last, Extended jd);
    // All positions for jd.
    void CalculateAll(Extended jd);
    std::span<const TPositionBlock> PositionBlocks() const { return positions_; }
    // The position of body i (0-based) as last computed; std::out_of_range
    // outside the list.
    TVector3 Position(std::size_t i) const;

private:
    // Puts body `place` into its lanes at the zero position.
    void Place(std::size_t place, const TOrbitalElements& el);

    std::vector<TKeplerBlock, TBulkAllocator<TKeplerBlock>> orbits_;
    std::vector<TPositionBlock, TBulkAllocator<TPositionBlock>> positions_;
    std::size_t count_ = 0;
    std::vector<std::uint8_t> filled_;  // while filling by places: 1 for a filled place
};

}  // namespace kestrane
