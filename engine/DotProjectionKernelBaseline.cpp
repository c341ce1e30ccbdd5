// The projection of the dots built for the instruction-set level Baseline (the
// compiler options are set in CMakeLists.txt).
#include "engine/DotProjectionKernelCode.h"

namespace kestrane {

template struct TDotProjectionKernel<TInstructionSet::Baseline>;

}  // namespace kestrane
