/*
 * Queries the processor at run time and lists the levels it runs in ascending order, so that the
 * best one is simply the last element.
 */
#include "foundation/InstructionSets.h"

namespace kestrane {

std::vector<TInstructionSet> SupportedInstructionSets() {
    std::vector<TInstructionSet> sets{TInstructionSet::Baseline};
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    // Fills the data the queries below read, which matters if this runs before the runtime's own
    // constructors.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("x86-64-v2")) sets.push_back(TInstructionSet::V2);
    if (__builtin_cpu_supports("x86-64-v3")) sets.push_back(TInstructionSet::V3);
    if (__builtin_cpu_supports("x86-64-v4")) sets.push_back(TInstructionSet::V4);
#endif
    return sets;
}

TInstructionSet BestInstructionSet() {
    // The list holds at least Baseline, so back() is valid.
    static const TInstructionSet best = SupportedInstructionSets().back();
    return best;
}

const char* InstructionSetName(TInstructionSet set) {
    switch (set) {
        case TInstructionSet::V2: return "x86-64-v2";
        case TInstructionSet::V3: return "x86-64-v3";
        case TInstructionSet::V4: return "x86-64-v4";
        case TInstructionSet::Baseline: break;
    }
    return "x86-64";
}

}  // namespace kestrane
