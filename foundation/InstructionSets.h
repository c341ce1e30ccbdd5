#pragma once
// The x86-64 instruction-set levels that the loops over many bodies are
// built for (the Kepler lanes, the projection of the dots): each such loop is
// compiled once per level and the program takes, when it starts, the build
// for the highest level the processor runs. Built without contraction into
// fused multiply-adds, every level gives the same bits.
//
// Baseline: any x86-64 (SSE2); V2: SSE4.2 and POPCNT; V3: AVX2 and FMA;
// V4: AVX-512 (F, BW, CD, DQ, VL). Elsewhere than on x86-64 there is the
// baseline only.

#include <vector>

namespace kestrane {

enum class TInstructionSet { Baseline, V2, V3, V4 };

// The levels this processor runs, lowest first.
std::vector<TInstructionSet> SupportedInstructionSets();
// The highest of them, found once.
TInstructionSet BestInstructionSet();
// "x86-64", "x86-64-v2" ...
const char* InstructionSetName(TInstructionSet set);

}  // namespace kestrane
