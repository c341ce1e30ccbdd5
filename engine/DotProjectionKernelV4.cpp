// The projection of the dots built for the instruction-set level V4 (the
// compiler options are set in CMakeLists.txt).
#include "engine/DotProjectionKernelCode.h"

namespace kestrane {

template struct TDotProjectionKernel<TInstructionSet::V4>;

}  // namespace kestrane
