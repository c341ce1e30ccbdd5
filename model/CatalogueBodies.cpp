#include "model/CatalogueBodies.h"

#include <algorithm>
#include <stdexcept>

namespace kestrane {

namespace {

std::size_t BlocksFor(std::size_t count) {
    return (count + KeplerLanes - 1) / KeplerLanes;
}

void ClearPosition(TPositionBlock& block, std::size_t lane) {
    block.X[lane] = block.Y[lane] = block.Z[lane] = 0;
}

}  // namespace

void TCatalogueBodies::Clear() {
    // Swapped out rather than cleared, so that the memory goes back.
    decltype(orbits_)().swap(orbits_);
    decltype(positions_)().swap(positions_);
    decltype(filled_)().swap(filled_);
    count_ = 0;
}

void TCatalogueBodies::Reserve(std::size_t count) {
    orbits_.reserve(BlocksFor(count));
    positions_.reserve(BlocksFor(count));
}

void TCatalogueBodies::Place(std::size_t place, const TOrbitalElements& el) {
    PrepareKeplerLane(el, orbits_[place / KeplerLanes], place % KeplerLanes);
    ClearPosition(positions_[place / KeplerLanes], place % KeplerLanes);
}

bool TCatalogueBodies::Add(const TOrbitalElements& el) {
    if (!IsElliptic(el)) return false;
    if (count_ % KeplerLanes == 0) {
        // A new block of empty lanes.
        orbits_.emplace_back();
        positions_.emplace_back();
        for (std::size_t lane = 0; lane < KeplerLanes; ++lane) {
            ClearKeplerLane(orbits_.back(), lane);
            ClearPosition(positions_.back(), lane);
        }
    }
    Place(count_++, el);
    return true;
}

void TCatalogueBodies::Resize(std::size_t count) {
    // Left unwritten here: each place is written by its Put, or by DropEmptyPlaces.
    orbits_.resize(BlocksFor(count));
    positions_.resize(BlocksFor(count));
    filled_.assign(count, 0);
    count_ = count;
}

bool TCatalogueBodies::Put(std::size_t place, const TOrbitalElements& el) {
    if (place >= filled_.size()) throw std::out_of_range("place beyond the list");
    if (!IsElliptic(el)) return false;
    Place(place, el);
    filled_[place] = 1;
    return true;
}

void TCatalogueBodies::DropEmptyPlaces() {
    if (filled_.size() != count_) return;  // not filling by places
    std::size_t kept = 0;
    for (std::size_t place = 0; place < count_; ++place) {
        if (!filled_[place]) continue;
        if (kept != place) {
            CopyKeplerLane(orbits_[kept / KeplerLanes], kept % KeplerLanes, orbits_[place / KeplerLanes],
                           place % KeplerLanes);
            ClearPosition(positions_[kept / KeplerLanes], kept % KeplerLanes);
        }
        ++kept;
    }
    count_ = kept;
    orbits_.resize(BlocksFor(kept));
    positions_.resize(BlocksFor(kept));
    // The lanes beyond the last body hold bodies at rest at the origin.
    for (std::size_t lane = kept % KeplerLanes; lane != 0 && lane < KeplerLanes; ++lane) {
        ClearKeplerLane(orbits_.back(), lane);
        ClearPosition(positions_.back(), lane);
    }
    decltype(filled_)().swap(filled_);
}

void TCatalogueBodies::CalculateBlocks(std::size_t first, std::size_t last, Extended jd) {
    const double days = DaysFromJ2000(jd);
    last = std::min(last, orbits_.size());
    for (std::size_t b = first; b < last; ++b) KeplerBlockPositions(orbits_[b], days, positions_[b]);
}

void TCatalogueBodies::CalculateAll(Extended jd) {
    CalculateBlocks(0, orbits_.size(), jd);
}

TVector3 TCatalogueBodies::Position(std::size_t i) const {
    if (i >= count_) throw std::out_of_range("list index out of bounds");
    const TPositionBlock& block = positions_[i / KeplerLanes];
    const std::size_t lane = i % KeplerLanes;
    return {block.X[lane], block.Y[lane], block.Z[lane]};
}

}  // namespace kestrane
