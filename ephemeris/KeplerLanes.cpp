/*
 * Packs orbital elements into lanes of a block and turns whole blocks into positions through
 * function pointers to the kernel builds. A lane is filled, copied or cleared first; the position
 * calls then read every lane, so unused ones need clearing. Elements are prepared in Extended and
 * narrowed to double only when stored. Mean anomalies are stored for J2000.0, so the days passed
 * in must count from that date too.
 */
#include "ephemeris/KeplerLanes.h"

#include "ephemeris/KeplerKernels.h"
#include "foundation/Mathematics.h"

// The loops over the lanes are built once for every instruction-set level
// (KeplerKernelCode.h); the calls here go to the build for the best level
// the processor runs, chosen when the program starts.

namespace kestrane {

namespace {

constexpr Extended J2000 = 2451545.0L;

// The loops of one instruction-set level.
struct TKernelSet {
    int (*Solve)(const double (&)[KeplerLanes], const double (&)[KeplerLanes], double (&)[KeplerLanes],
                 double (&)[KeplerLanes], double (&)[KeplerLanes]);
    void (*Positions)(const TKeplerBlock&, const double (&)[KeplerLanes], TPositionBlock&);
    void (*PositionsAt)(const TKeplerBlock&, double, TPositionBlock&);
};

// Only the kernels' declarations are visible here, so the addresses bind to the per-level
// instantiations and no loop is compiled with this file's options.
template <TInstructionSet Set>
constexpr TKernelSet KernelsOf{&TKeplerKernel<Set>::Solve, &TKeplerKernel<Set>::Positions,
                               &TKeplerKernel<Set>::PositionsAt};

const TKernelSet& Kernels(TInstructionSet set) {
    switch (set) {
        case TInstructionSet::V2: return KernelsOf<TInstructionSet::V2>;
        case TInstructionSet::V3: return KernelsOf<TInstructionSet::V3>;
        case TInstructionSet::V4: return KernelsOf<TInstructionSet::V4>;
        case TInstructionSet::Baseline: break;
    }
    return KernelsOf<TInstructionSet::Baseline>;
}

// The processor's best, chosen once.
const TKernelSet& Best() {
    // Initialised on the first call, once even with several threads; the reference stays valid
    // because KernelsOf has static storage.
    static const TKernelSet& best = Kernels(BestInstructionSet());
    return best;
}

}  // namespace

void PrepareKeplerLane(const TOrbitalElements& el, TKeplerBlock& block, std::size_t lane) {
    const Extended i = DegToRad(el.Inclination);
    const Extended node = DegToRad(el.Node);
    const Extended perihelion = DegToRad(el.Perihelion);
    const Extended n = DegToRad(el.DailyMotion);
    // Rz(node) Rx(i) Rz(perihelion - node) as a quaternion.
    Extended si, ci, sp, cp, sd, cd;
    SinCos(i / 2, si, ci);
    SinCos(perihelion / 2, sp, cp);
    // The half-angle terms are (node + w) / 2 = perihelion / 2 and (node - w) / 2 = node -
    // perihelion / 2, with w = perihelion - node.
    SinCos(node - perihelion / 2, sd, cd);
    block.Qw[lane] = static_cast<double>(ci * cp);
    block.Qx[lane] = static_cast<double>(si * cd);
    block.Qy[lane] = static_cast<double>(si * sd);
    block.Qz[lane] = static_cast<double>(ci * sp);
    block.A[lane] = static_cast<double>(el.SemiMajorAxis);
    block.E[lane] = static_cast<double>(el.Eccentricity);
    block.N[lane] = static_cast<double>(n);
    // Mean anomaly moved from Epoch to J2000.0. With Epoch at J2000.0, longitude 100 and
    // perihelion 350 degrees give -250, stored as 110 degrees in radians.
    block.M0[lane] = static_cast<double>(NormalizePi((J2000 - el.Epoch) * n + DegToRad(el.MeanLongitude) - perihelion));
}

// The identity turn with a = e = 0 converges in the first iteration and yields the position (0, 0,
// 0).
void ClearKeplerLane(TKeplerBlock& block, std::size_t lane) {
    block.Qw[lane] = 1;
    block.Qx[lane] = block.Qy[lane] = block.Qz[lane] = 0;
    block.A[lane] = block.E[lane] = block.N[lane] = block.M0[lane] = 0;
}

void CopyKeplerLane(TKeplerBlock& to, std::size_t toLane, const TKeplerBlock& from, std::size_t fromLane) {
    // A field added to TKeplerBlock must be listed here as well, or copied lanes keep a stale
    // value.
    for (auto field : {&TKeplerBlock::Qw, &TKeplerBlock::Qx, &TKeplerBlock::Qy, &TKeplerBlock::Qz, &TKeplerBlock::A,
                       &TKeplerBlock::E, &TKeplerBlock::N, &TKeplerBlock::M0})
        (to.*field)[toLane] = (from.*field)[fromLane];
}

double DaysFromJ2000(Extended jd) {
    // Subtracting before narrowing spends the double's digits on the offset, not on the 2.45
    // million days.
    return static_cast<double>(jd - J2000);
}

// M should already be reduced to [-pi, pi], as Positions does before solving.
int SolveKeplerLanes(const double (&M)[KeplerLanes], const double (&e)[KeplerLanes], double (&E)[KeplerLanes],
                     double (&sinE)[KeplerLanes], double (&cosE)[KeplerLanes]) {
    return Best().Solve(M, e, E, sinE, cosE);
}

void KeplerBlockPositions(const TKeplerBlock& block, double days, TPositionBlock& out) {
    Best().PositionsAt(block, days, out);
}

void KeplerBlockPositions(const TKeplerBlock& block, const double (&days)[KeplerLanes], TPositionBlock& out) {
    Best().Positions(block, days, out);
}

// Bypasses Best(), so the caller must pass a level this processor can run.
void KeplerBlockPositionsBuiltFor(TInstructionSet set, const TKeplerBlock& block, double days, TPositionBlock& out) {
    Kernels(set).PositionsAt(block, days, out);
}

}  // namespace kestrane
