#pragma once
// The Kepler lanes' loops, one build per instruction-set level
// (foundation/InstructionSets.h): KeplerLanes.cpp calls the build of the
// best level the processor runs; the tests call each build it runs.

#include <cstddef>

#include "ephemeris/KeplerLanes.h"
#include "foundation/InstructionSets.h"

namespace kestrane {

template <TInstructionSet Set>
struct TKeplerKernel {
    // SolveKeplerLanes.
    static int Solve(const double (&M)[KeplerLanes], const double (&e)[KeplerLanes], double (&E)[KeplerLanes],
                     double (&sinE)[KeplerLanes], double (&cosE)[KeplerLanes]);
    // KeplerBlockPositions with a date for each lane, and with one date for all.
    static void Positions(const TKeplerBlock& block, const double (&days)[KeplerLanes], TPositionBlock& out);
    static void PositionsAt(const TKeplerBlock& block, double days, TPositionBlock& out);
};

}  // namespace kestrane
