#pragma once
// The loops of the Kepler lanes (ephemeris/KeplerLanes.h), for the
// translation units that build them for one instruction-set level each
// (KeplerKernel*.cpp, see foundation/InstructionSets.h). Written for the
// vectoriser: no calls, no branches, selections by arithmetic and bit masks;
// `omp simd` (with -fopenmp-simd) tells the compiler that the lanes are
// independent. The helpers have internal linkage and only compiler builtins
// are called, so that no code built for one level is shared with another.

#include <cstdint>
#include <cstring>

#include "ephemeris/KeplerKernels.h"

namespace kestrane {

namespace {

// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 in magnitude to
// an integer (ties to even); the integer also stands in the low bits of the sum.
constexpr double RoundingShifter = 6755399441055744.0;

// 2 pi and pi / 2 in two parts, the first exact in double, for reductions
// that keep the accuracy of the argument.
constexpr double TwoPiHigh = 6.28318530717958623200e+00;
constexpr double TwoPiLow = 2.44929359829470635445e-16;
constexpr double InverseTwoPi = 1.59154943091895345554e-01;
constexpr double HalfPiHigh = 1.57079632673412561417e+00;  // 33 significant bits: k * HalfPiHigh is exact
constexpr double HalfPiLow = 6.07710050650619224932e-11;
constexpr double TwoOverPi = 6.36619772367581382433e-01;

// Largest correction after which a lane counts as converged: a fourth-order
// step of this size leaves an error far below the rounding of E.
constexpr double ConvergedCorrection = 1e-12;

inline std::uint64_t Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline double FromBits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// Sine and cosine for |x| below a few hundred, within one unit of the last
// place: reduction by multiples of pi/2, then the minimax polynomials of
// fdlibm's kernels on [-pi/4, pi/4] (Sun Microsystems, freely distributable).
// Inline and branch-free, so that loops calling it vectorise.
inline void SinCosLane(double x, double& s, double& c) {
    const double shifted = x * TwoOverPi + RoundingShifter;
    const double k = shifted - RoundingShifter;
    const std::uint64_t quadrant = Bits(shifted);  // k in the low bits
    const double r = (x - k * HalfPiHigh) - k * HalfPiLow;
    const double z = r * r;
    const double sinR = r + r * z *
                                (-1.66666666666666324348e-01 +
                                 z * (8.33333333332248946124e-03 +
                                      z * (-1.98412698298579493134e-04 +
                                           z * (2.75573137070700676789e-06 +
                                                z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
    const double cosR = 1.0 - 0.5 * z +
                        z * z *
                            (4.16666666666666019037e-02 +
                             z * (-1.38888888888741095749e-03 +
                                  z * (2.48015872894767294178e-05 +
                                       z * (-2.75573143513906633035e-07 +
                                            z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    // Quadrant k: sin x = sin r, cos r, -sin r, -cos r and cos x = cos r,
    // -sin r, -cos r, sin r for k = 0, 1, 2, 3 modulo 4.
    const std::uint64_t swap = std::uint64_t{0} - (quadrant & 1u);
    const std::uint64_t sinSign = (quadrant & 2u) << 62;
    const std::uint64_t cosSign = ((quadrant + 1u) & 2u) << 62;
    const std::uint64_t bs = Bits(sinR), bc = Bits(cosR);
    s = FromBits(((bs & ~swap) | (bc & swap)) ^ sinSign);
    c = FromBits(((bc & ~swap) | (bs & swap)) ^ cosSign);
}

}  // namespace

template <TInstructionSet Set>
int TKeplerKernel<Set>::Solve(const double (&M)[KeplerLanes], const double (&e)[KeplerLanes], double (&E)[KeplerLanes],
                              double (&sinE)[KeplerLanes], double (&cosE)[KeplerLanes]) {
    // 1 for a lane whose last correction was negligible: it keeps its values,
    // so that each body's result depends on its own elements alone.
    double converged[KeplerLanes];
#pragma omp simd
    for (std::size_t j = 0; j < KeplerLanes; ++j) {
        E[j] = M[j] + __builtin_copysign(0.85 * e[j], M[j]);
        sinE[j] = cosE[j] = converged[j] = 0;
    }
    int iterations = 0;
    while (iterations < KeplerMaxIterations) {
        ++iterations;
        double open = 0;
#pragma omp simd reduction(+ : open)
        for (std::size_t j = 0; j < KeplerLanes; ++j) {
            double s, c;
            SinCosLane(E[j], s, c);
            const double f = E[j] - e[j] * s - M[j];
            const double f1 = 1 - e[j] * c;  // the derivatives of f
            const double f2 = e[j] * s;
            const double f3 = e[j] * c;
            const double d1 = -f / f1;
            const double d2 = -f / (f1 + 0.5 * d1 * f2);
            const double d3 = -f / (f1 + 0.5 * d2 * f2 + d2 * d2 * f3 * (1.0 / 6));
            // Multiplying by 0 or 1 selects: a converged lane keeps its values exactly.
            const double keep = converged[j], take = 1 - keep;
            E[j] += take * d3;
            // sin and cos of the corrected E; exact for the last, tiny correction.
            sinE[j] = keep * sinE[j] + take * (s + c * d3);
            cosE[j] = keep * cosE[j] + take * (c - s * d3);
            converged[j] = __builtin_fabs(d3) <= ConvergedCorrection ? 1.0 : keep;
            open += 1 - converged[j];
        }
        if (open == 0) break;
    }
    return iterations;
}

template <TInstructionSet Set>
void TKeplerKernel<Set>::Positions(const TKeplerBlock& block, const double (&days)[KeplerLanes], TPositionBlock& out) {
    double M[KeplerLanes], E[KeplerLanes], sinE[KeplerLanes], cosE[KeplerLanes];
#pragma omp simd
    for (std::size_t j = 0; j < KeplerLanes; ++j) {
        const double m = block.M0[j] + block.N[j] * days[j];
        const double turns = (m * InverseTwoPi + RoundingShifter) - RoundingShifter;
        M[j] = (m - turns * TwoPiHigh) - turns * TwoPiLow;
    }
    Solve(M, block.E, E, sinE, cosE);
#pragma omp simd
    for (std::size_t j = 0; j < KeplerLanes; ++j) {
        const double e = block.E[j], a = block.A[j];
        // The position in the orbit's own frame.
        const double u = a * (cosE[j] - e);
        const double v = a * __builtin_sqrt((1 - e) * (1 + e)) * sinE[j];
        // The first two columns of the rotation: the directions of the
        // perihelion (P) and of the orbit's 90-degree point (Q).
        const double w = block.Qw[j], x = block.Qx[j], y = block.Qy[j], z = block.Qz[j];
        const double px = w * w + x * x - y * y - z * z, py = 2 * (x * y + w * z), pz = 2 * (x * z - w * y);
        const double qx = 2 * (x * y - w * z), qy = w * w - x * x + y * y - z * z, qz = 2 * (y * z + w * x);
        out.X[j] = u * px + v * qx;
        out.Y[j] = u * py + v * qy;
        out.Z[j] = u * pz + v * qz;
    }
}

template <TInstructionSet Set>
void TKeplerKernel<Set>::PositionsAt(const TKeplerBlock& block, double days, TPositionBlock& out) {
    double at[KeplerLanes];
#pragma omp simd
    for (std::size_t j = 0; j < KeplerLanes; ++j) at[j] = days;
    Positions(block, at, out);
}

}  // namespace kestrane
