#include "model/CatalogueBodies.h"

#include <algorithm>
#include <stdexcept>

namespace kestrane {

namespace {

std::size_t BlocksFor(std::size_t count) {
    return (count + KeplerLanes - 1) / KeplerLanes;
}

}  // namespace

void TCatalogueBodies::Clear() {
    // Swapped out rather than cleared, so that the memory goes back.
    decltype(orbits_)().swap(orbits_);
    decltype(positions_)().swap(positions_);
    decltype(filled_)().swap(filled_);
    count_ = 0;
    current_ = false;
}

void TCatalogueBodies::Reserve(std::size_t count) {
    orbits_.reserve(BlocksFor(count));
}

void TCatalogueBodies::Place(std::size_t place, const TOrbitalElements& el) {
    PrepareKeplerLane(el, orbits_[place / KeplerLanes], place % KeplerLanes);
}

bool TCatalogueBodies::Add(const TOrbitalElements& el) {
    if (!IsElliptic(el)) return false;
    if (count_ % KeplerLanes == 0) {
        // A new block of empty lanes.
        orbits_.emplace_back();
        for (std::size_t lane = 0; lane < KeplerLanes; ++lane) ClearKeplerLane(orbits_.back(), lane);
    }
    Place(count_++, el);
    current_ = false;
    return true;
}

void TCatalogueBodies::Resize(std::size_t count) {
    // Left unwritten here: each place is written by its Put, or by DropEmptyPlaces.
    orbits_.resize(BlocksFor(count));
    filled_.assign(count, 0);
    count_ = count;
    current_ = false;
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
        }
        ++kept;
    }
    count_ = kept;
    orbits_.resize(BlocksFor(kept));
    // The lanes beyond the last body hold bodies at rest at the origin.
    for (std::size_t lane = kept % KeplerLanes; lane != 0 && lane < KeplerLanes; ++lane)
        ClearKeplerLane(orbits_.back(), lane);
    decltype(filled_)().swap(filled_);
    current_ = false;
}

void TCatalogueBodies::SetKeepPositions(bool keep) {
    keep_ = keep;
    if (!keep) {
        decltype(positions_)().swap(positions_);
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
    TPositionBlock& out = positions_.size() == orbits_.size() ? positions_[b] : scratch;
    KeplerBlockPositions(orbits_[b], days_, out);
    return out;
}

const TPositionBlock& TCatalogueBodies::BlockPositions(std::size_t b, TPositionBlock& scratch) const {
    if (current_) return positions_[b];
    KeplerBlockPositions(orbits_[b], days_, scratch);
    return scratch;
}

void TCatalogueBodies::EndPass() {
    current_ = positions_.size() == orbits_.size();
}

void TCatalogueBodies::CalculateAll(Extended jd) {
    positions_.resize(orbits_.size());
    days_ = DaysFromJ2000(jd);
    for (std::size_t b = 0; b < orbits_.size(); ++b) KeplerBlockPositions(orbits_[b], days_, positions_[b]);
    current_ = true;
}

TVector3 TCatalogueBodies::Position(std::size_t i) const {
    if (i >= count_) throw std::out_of_range("list index out of bounds");
    const std::size_t lane = i % KeplerLanes;
    if (current_) {
        const TPositionBlock& kept = positions_[i / KeplerLanes];
        return {kept.X[lane], kept.Y[lane], kept.Z[lane]};
    }
    TPositionBlock computed;
    KeplerBlockPositions(orbits_[i / KeplerLanes], days_, computed);
    return {computed.X[lane], computed.Y[lane], computed.Z[lane]};
}

}  // namespace kestrane
