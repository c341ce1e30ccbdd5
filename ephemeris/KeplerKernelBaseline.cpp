// The Kepler lanes' loops built for the instruction-set level Baseline (the
// compiler options are set in CMakeLists.txt).
#include "ephemeris/KeplerKernelCode.h"

namespace kestrane {

template struct TKeplerKernel<TInstructionSet::Baseline>;

}  // namespace kestrane
