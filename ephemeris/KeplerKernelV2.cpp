// The Kepler lanes' loops built for the instruction-set level V2 (the
// compiler options are set in CMakeLists.txt).
#include "ephemeris/KeplerKernelCode.h"

namespace kestrane {

template struct TKeplerKernel<TInstructionSet::V2>;

}  // namespace kestrane
