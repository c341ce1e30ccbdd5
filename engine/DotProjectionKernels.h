#pragma once
// TDotProjection::ProjectBlock, one build per instruction-set level
// (foundation/InstructionSets.h).

#include "engine/DotProjection.h"
#include "foundation/InstructionSets.h"

namespace kestrane {

template <TInstructionSet Set>
struct TDotProjectionKernel {
    static void Project(const TDotProjection& projection, const TPositionBlock& block, TDotBlock& out);
};

}  // namespace kestrane
