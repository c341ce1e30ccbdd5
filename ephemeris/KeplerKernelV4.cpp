// The Kepler lanes' loops built for the instruction-set level V4 (the
// compiler options are set in CMakeLists.txt).
#include "ephemeris/KeplerKernelCode.h"

namespace kestrane {

template struct TKeplerKernel<TInstructionSet::V4>;

}  // namespace kestrane
