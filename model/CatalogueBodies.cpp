#include "model/CatalogueBodies.h"

#include <algorithm>
#include <stdexcept>

namespace kestrane {

namespace {

std::size_t BlocksFor(std::size_t count) {
    return (count + KeplerLanes - 1) / KeplerLanes;
}

const TKeplerBlock& EmptyBlock() {
    static const TKeplerBlock block = [] {
        TKeplerBlock b;
        for (std::size_t lane = 0; lane < KeplerLanes; ++lane) ClearKeplerLane(b, lane);
        return b;
    }();
    return block;
}

void MoveLane(TKeplerBlock& to, std::size_t toLane, const TKeplerBlock& from, std::size_t fromLane) {
    for (auto field : {&TKeplerBlock::Qw, &TKeplerBlock::Qx, &TKeplerBlock::Qy, &TKeplerBlock::Qz, &TKeplerBlock::A,
                       &TKeplerBlock::E, &TKeplerBlock::N, &TKeplerBlock::M0})
        (to.*field)[toLane] = (from.*field)[fromLane];
}

}  // namespace

void TCatalogueBodies::Clear() {
    // Swapped out rather than cleared, so that the memory goes back.
    std::vector<TKeplerBlock>().swap(orbits_);
    std::vector<TPositionBlock>().swap(positions_);
    std::vector<bool>().swap(filled_);
    count_ = 0;
}

void TCatalogueBodies::Reserve(std::size_t count) {
    orbits_.reserve(BlocksFor(count));
    positions_.reserve(BlocksFor(count));
}

bool TCatalogueBodies::Add(const TOrbitalElements& el) {
    if (!IsElliptic(el)) return false;
    if (count_ % KeplerLanes == 0) {
        orbits_.push_back(EmptyBlock());
        positions_.push_back({});
    }
    PrepareKeplerLane(el, orbits_.back(), count_ % KeplerLanes);
    ++count_;
    return true;
}

void TCatalogueBodies::Resize(std::size_t count) {
    orbits_.assign(BlocksFor(count), EmptyBlock());
    positions_.assign(BlocksFor(count), TPositionBlock{});
    filled_.assign(count, false);
    count_ = count;
}

bool TCatalogueBodies::Put(std::size_t place, const TOrbitalElements& el) {
    if (place >= filled_.size()) throw std::out_of_range("place beyond the list");
    if (!IsElliptic(el)) return false;
    PrepareKeplerLane(el, orbits_[place / KeplerLanes], place % KeplerLanes);
    filled_[place] = true;
    return true;
}

void TCatalogueBodies::DropEmptyPlaces() {
    if (std::find(filled_.begin(), filled_.end(), false) != filled_.end()) {
        std::size_t kept = 0;
        for (std::size_t place = 0; place < count_; ++place) {
            if (!filled_[place]) continue;
            if (kept != place) {
                MoveLane(orbits_[kept / KeplerLanes], kept % KeplerLanes, orbits_[place / KeplerLanes],
                         place % KeplerLanes);
            }
            ++kept;
        }
        count_ = kept;
        orbits_.resize(BlocksFor(kept));
        positions_.resize(BlocksFor(kept));
        for (std::size_t lane = kept % KeplerLanes; lane != 0 && lane < KeplerLanes; ++lane)
            ClearKeplerLane(orbits_.back(), lane);
    }
    std::vector<bool>().swap(filled_);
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
