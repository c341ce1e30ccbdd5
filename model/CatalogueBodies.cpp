/*
 * Turns element sets into blocks of lanes, and those blocks into positions for one date. Bodies
 * come in through Add, in order, or through Resize, Put and DropEmptyPlaces, in that order; both
 * ways meet in Place, which sends closed orbits to the lanes and open ones to open_. A pass then
 * runs SetDate, BlockPositions for each block, and EndPass. The flag current_ ties it together:
 * while it is set, positions_ is read without computing, so whatever changes the orbits or the
 * date has to reset it.
 */
#include "model/CatalogueBodies.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "ephemeris/Conics.h"
#include "foundation/Constants.h"

namespace kestrane {

namespace {

// Rounds up, so a partly filled last block counts. Were KeplerLanes 8, 17 bodies would give (17 +
// 7) / 8 = 3 blocks; no bodies give 0.
std::size_t BlocksFor(std::size_t count) {
    return (count + KeplerLanes - 1) / KeplerLanes;
}

bool IsOpen(const TOrbitalElements& el) {
    return el.Eccentricity >= 1;
}

// Guards the open orbits while places are filled on several threads: they
// are rare, so one lock for every list is enough.
std::mutex& OpenOrbitsMutex() {
    // A local static is built once, on the first call, even when several threads arrive together.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

void TCatalogueBodies::Clear() {
    // Swapped out rather than cleared, so that the memory goes back.
    decltype(orbits_)().swap(orbits_);
    decltype(positions_)().swap(positions_);
    decltype(filled_)().swap(filled_);
    decltype(open_)().swap(open_);
    decltype(openBlocks_)().swap(openBlocks_);
    count_ = 0;
    current_ = false;
}

void TCatalogueBodies::Reserve(std::size_t count) {
    orbits_.reserve(BlocksFor(count));
}

// The block of this place must already exist in orbits_: Add appends it first, Resize makes them
// all.
void TCatalogueBodies::Place(std::size_t place, const TOrbitalElements& el) {
    if (!IsOpen(el)) {
        PrepareKeplerLane(el, orbits_[place / KeplerLanes], place % KeplerLanes);
        return;
    }
    // The lane still goes through KeplerBlockPositions with its neighbours, so it needs defined
    // contents; PutOpenOrbits later overwrites what comes out of it.
    ClearKeplerLane(orbits_[place / KeplerLanes], place % KeplerLanes);
    const std::lock_guard lock(OpenOrbitsMutex());
    open_.push_back({place, el});
}

bool TCatalogueBodies::Add(const TOrbitalElements& el) {
    if (!IsConic(el)) return false;
    // A count divisible by KeplerLanes means that the last block is full, or that there is none
    // yet.
    if (count_ % KeplerLanes == 0) {
        // A new block of empty lanes.
        orbits_.emplace_back();
        for (std::size_t lane = 0; lane < KeplerLanes; ++lane) ClearKeplerLane(orbits_.back(), lane);
    }
    const std::size_t place = count_++;
    Place(place, el);
    if (IsOpen(el)) {
        // Grows with unmarked blocks and keeps earlier marks. Blocks added later without an open
        // orbit may lie beyond its end, which PutOpenOrbits reads as unmarked.
        openBlocks_.resize(orbits_.size(), 0);
        openBlocks_[place / KeplerLanes] = 1;
    }
    current_ = false;
    return true;
}

void TCatalogueBodies::MarkOpenBlocks() {
    if (open_.empty()) {
        decltype(openBlocks_)().swap(openBlocks_);
        return;
    }
    openBlocks_.assign(orbits_.size(), 0);
    for (const TOpenOrbit& open : open_) openBlocks_[open.Place / KeplerLanes] = 1;
}

void TCatalogueBodies::PutOpenOrbits(std::size_t b, TPositionBlock& out) const {
    // An index past the end is a block without open orbits, not an error.
    if (b >= openBlocks_.size() || !openBlocks_[b]) return;
    // days_ counts from J2000.0 while ConicPosition takes a Julian Date, so the epoch is added
    // back.
    const Extended jd = EpochJ2000 + static_cast<Extended>(days_);
    // The binary search needs open_ sorted by Place. With 8 lanes, block 2 would start at place 16
    // and the loop would stop at 24.
    const auto first = std::lower_bound(open_.begin(), open_.end(), b * KeplerLanes,
                                        [](const TOpenOrbit& o, std::size_t place) { return o.Place < place; });
    for (auto it = first; it != open_.end() && it->Place < (b + 1) * KeplerLanes; ++it) {
        const TVector3 p = ConicPosition(it->Elements, jd);
        const std::size_t lane = it->Place % KeplerLanes;
        out.X[lane] = static_cast<double>(p.X);
        out.Y[lane] = static_cast<double>(p.Y);
        out.Z[lane] = static_cast<double>(p.Z);
    }
}

void TCatalogueBodies::Resize(std::size_t count) {
    // Left unwritten here: each place is written by its Put, or by DropEmptyPlaces.
    orbits_.resize(BlocksFor(count));
    // Its size also tells that filling by places is under way: DropEmptyPlaces compares it with
    // count_.
    filled_.assign(count, 0);
    open_.clear();
    openBlocks_.clear();
    count_ = count;
    current_ = false;
}

bool TCatalogueBodies::Put(std::size_t place, const TOrbitalElements& el) {
    // Checked against filled_, not count_, so a call after DropEmptyPlaces, when filled_ is empty,
    // throws as well.
    if (place >= filled_.size()) throw std::out_of_range("place beyond the list");
    if (!IsConic(el)) return false;
    Place(place, el);
    // One byte a place, not one bit, so threads filling neighbouring places write to separate
    // memory.
    filled_[place] = 1;
    return true;
}

void TCatalogueBodies::DropEmptyPlaces() {
    if (filled_.size() != count_) return;  // not filling by places
    // The open orbits by place, to follow their places as the gaps close.
    std::sort(open_.begin(), open_.end(), [](const TOpenOrbit& a, const TOpenOrbit& b) { return a.Place < b.Place; });
    auto open = open_.begin();
    std::size_t kept = 0;
    // Closes the gaps in place. kept never passes place, so a lane is read before anything is
    // copied over it: with places 0, 2 and 3 filled, 2 moves to 1, 3 moves to 2, and kept ends at
    // 3.
    for (std::size_t place = 0; place < count_; ++place) {
        if (!filled_[place]) continue;
        if (kept != place) {
            CopyKeplerLane(orbits_[kept / KeplerLanes], kept % KeplerLanes, orbits_[place / KeplerLanes],
                           place % KeplerLanes);
        }
        // The scan and open_ both run by rising place, so one iterator is enough to renumber the
        // entries.
        if (open != open_.end() && open->Place == place) (open++)->Place = kept;
        ++kept;
    }
    count_ = kept;
    orbits_.resize(BlocksFor(kept));
    // The lanes beyond the last body hold bodies at rest at the origin.
    for (std::size_t lane = kept % KeplerLanes; lane != 0 && lane < KeplerLanes; ++lane)
        ClearKeplerLane(orbits_.back(), lane);
    decltype(filled_)().swap(filled_);
    // Comes after the renumbering and the resize, since the marks follow from the new places and
    // the new block count.
    MarkOpenBlocks();
    current_ = false;
}

void TCatalogueBodies::SetKeepPositions(bool keep) {
    keep_ = keep;
    if (!keep) {
        decltype(positions_)().swap(positions_);
        // Must fall together with positions_, or BlockPositions would index an empty vector.
        current_ = false;
    }
}

void TCatalogueBodies::SetDate(Extended jd) {
    const double days = DaysFromJ2000(jd);
    if (days != days_) current_ = false;
    days_ = days;
    // Sized here, before a pass fills it on several threads; first touched there.
    if (keep_ && positions_.size() != orbits_.size()) {
        positions_.resize(orbits_.size());
        current_ = false;
    }
}

const TPositionBlock& TCatalogueBodies::BlockPositions(std::size_t b, TPositionBlock& scratch) {
    if (current_) return positions_[b];
    // Equal sizes stand for "positions are kept"; writing here leaves current_ alone until
    // EndPass.
    TPositionBlock& out = positions_.size() == orbits_.size() ? positions_[b] : scratch;
    KeplerBlockPositions(orbits_[b], days_, out);
    // After the lanes, because KeplerBlockPositions fills the whole block, the emptied lanes
    // included.
    PutOpenOrbits(b, out);
    return out;
}

// Writes to scratch alone, so the result lives only as long as scratch, or as the kept block.
const TPositionBlock& TCatalogueBodies::BlockPositions(std::size_t b, TPositionBlock& scratch) const {
    if (current_) return positions_[b];
    KeplerBlockPositions(orbits_[b], days_, scratch);
    PutOpenOrbits(b, scratch);
    return scratch;
}

// Only the sizes are compared; that every block was computed at days_ is for the caller to ensure.
void TCatalogueBodies::EndPass() {
    current_ = positions_.size() == orbits_.size();
}

void TCatalogueBodies::CalculateAll(Extended jd) {
    positions_.resize(orbits_.size());
    days_ = DaysFromJ2000(jd);
    for (std::size_t b = 0; b < orbits_.size(); ++b) {
        KeplerBlockPositions(orbits_[b], days_, positions_[b]);
        PutOpenOrbits(b, positions_[b]);
    }
    current_ = true;
}

TVector3 TCatalogueBodies::Position(std::size_t i) const {
    if (i >= count_) throw std::out_of_range("list index out of bounds");
    const std::size_t lane = i % KeplerLanes;
    if (current_) {
        const TPositionBlock& kept = positions_[i / KeplerLanes];
        return {kept.X[lane], kept.Y[lane], kept.Z[lane]};
    }
    // One body costs a whole block here, so a loop over many bodies is better served by
    // BlockPositions.
    TPositionBlock computed;
    KeplerBlockPositions(orbits_[i / KeplerLanes], days_, computed);
    PutOpenOrbits(i / KeplerLanes, computed);
    return {computed.X[lane], computed.Y[lane], computed.Z[lane]};
}

}  // namespace kestrane
