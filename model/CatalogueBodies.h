#pragma once
// The all-bodies list: every body of the catalogue table, drawn as a dot.
// These bodies are anonymous (no name, Id 11, the one colour of the list) and
// only ever dots, so the list keeps no objects: it keeps the constants of each
// orbit, prepared once when the list is filled (64 bytes a body), and, unless
// told not to, the positions of the last computation (24 bytes a body), in
// blocks of KeplerLanes bodies (ephemeris/KeplerLanes.h). Positions are
// heliocentric, rectangular, AU, in the frame of the elements, computed in
// double precision.
//
// A change of date computes nothing: the picture computes the positions of a
// block where it projects them (BlockPositions), while they are in the
// processor's cache, and keeps them for the next picture of the same date (a
// change of view); a caller that asks for a position (Position) gets it
// computed for the list's date when none is kept. Disjoint blocks may be
// computed on separate threads at once.
// The list receives a catalogue table's element sets straight from
// ReadAllElements (catalogue/RecordElements.h) as a TElementSink.
//
// Bodies on open orbits (parabolas and hyperbolas: comets, interstellar
// visitors; ephemeris/Conics.h) keep their places in the blocks as empty
// lanes, and their positions are put into those lanes after the block's own
// (ConicPosition, extended precision). They are few, kept apart with their
// element sets, and cost the ellipses nothing: a block without one is
// computed as it always was, bit for bit.

#include <cstddef>
#include <span>
#include <vector>

#include <cstdint>

#include "ephemeris/KeplerLanes.h"
#include "foundation/BulkAllocator.h"
#include "foundation/ElementSink.h"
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
    // element set that two-body motion cannot move (see IsConic).
    bool Add(const TOrbitalElements& el);

    // Filling by places, for a reader that meets the bodies out of order:
    // Resize makes `count` empty places (Count() counts them until the end),
    // Put fills one (false, and the place stays empty, for an element set
    // that two-body motion cannot move), and DropEmptyPlaces removes the places
    // that were not filled, keeping the order of the others. Put may run on
    // several threads at once for different places; the memory of a place is
    // first touched there.
    void Resize(std::size_t count) override;
    bool Put(std::size_t place, const TOrbitalElements& el) override;
    void DropEmptyPlaces() override;

    // The colour of every body: the minor bodies' colour (slot 11).
    TColor Color = 0x008080;

    // Whether the positions of a pass over all blocks are kept for the next
    // pass of the same date (on by default). A frame sequence, each of whose
    // pictures has a date of its own, keeps none and saves their memory.
    void SetKeepPositions(bool keep);
    bool KeepsPositions() const { return keep_; }

    // Blocks of KeplerLanes bodies; the lanes beyond Count() in the last block
    // hold bodies at rest at the origin.
    std::size_t BlockCount() const { return orbits_.size(); }
    // The date of the positions; the kept positions of another date are dropped.
    void SetDate(Extended jd);
    // For a pass over all blocks at the list's date, on any number of threads
    // (each block once): the positions of block b, the kept ones when they are
    // of this date, otherwise computed, into the kept block when positions are
    // kept, else into `scratch`. EndPass after the last block makes the kept
    // positions the current ones.
    const TPositionBlock& BlockPositions(std::size_t b, TPositionBlock& scratch);
    // The same positions for a reader that changes nothing (hit-testing): the
    // kept ones when current, else computed into `scratch`.
    const TPositionBlock& BlockPositions(std::size_t b, TPositionBlock& scratch) const;
    void EndPass();
    // True when the kept positions are those of the list's date.
    bool PositionsCurrent() const { return current_; }
    // The kept positions when they are those of the list's date (empty
    // otherwise), for a reader on another thread: they stay as they are until
    // the next pass, the next CalculateAll or a change of the list.
    std::span<const TPositionBlock> CurrentPositions() const {
        return current_ ? std::span<const TPositionBlock>(positions_) : std::span<const TPositionBlock>();
    }
    // The date set and all positions computed (and kept, whatever the setting).
    void CalculateAll(Extended jd);
    // The position of body i (0-based) at the list's date; std::out_of_range
    // outside the list.
    TVector3 Position(std::size_t i) const;

private:
    // Puts body `place` into its lanes at the zero position.
    void Place(std::size_t place, const TOrbitalElements& el);
    // Writes the positions of the open orbits of block b at the list's date
    // into `out`, the block's positions from the lanes.
    void PutOpenOrbits(std::size_t b, TPositionBlock& out) const;
    // Marks the blocks that hold open orbits, from open_.
    void MarkOpenBlocks();

    struct TOpenOrbit {
        std::size_t Place;
        TOrbitalElements Elements;
    };

    std::vector<TKeplerBlock, TBulkAllocator<TKeplerBlock>> orbits_;
    std::vector<TPositionBlock, TBulkAllocator<TPositionBlock>> positions_;  // empty unless kept
    std::size_t count_ = 0;
    double days_ = 0;  // the date, days after J2000.0
    bool keep_ = true;
    bool current_ = false;                  // positions_ holds the positions at days_
    std::vector<std::uint8_t> filled_;      // while filling by places: 1 for a filled place
    std::vector<TOpenOrbit> open_;          // by place (in any order while filling by places)
    std::vector<std::uint8_t> openBlocks_;  // 1 for a block with an open orbit; none beyond the last such block
};

}  // namespace kestrane
