#pragma once
// The motion of a minor body about the Sun under the pull of the planets,
// the Moon, Pluto and the largest asteroids, integrated numerically from its
// element set.
//
// Given:     an element set (any conic, ephemeris/Conics.h) referred to the
//            ecliptic and equinox J2000.0, its epoch in TT; dates in TT.
// Returned:  heliocentric position (AU) and velocity (AU per day), ecliptic
//            and equinox J2000.0.
// Notes:     forces: the Sun (GM of DE440) with its first post-Newtonian
//            (Schwarzschild) term; Mercury, Venus, the Earth, the Moon, Mars
//            to Pluto (system masses) and Ceres, Pallas, Vesta, with the
//            indirect term of the heliocentric frame (the Sun's acceleration
//            towards each of them). A perturber that is the body itself (the
//            same place and velocity at the epoch) does not pull. Perturber
//            positions come from ephemeris/PerturberEphemeris.h; the Moon
//            from the lunar series while the body is within 0.5 AU of the
//            Earth at the start of a step, else from its mean orbit, and
//            Mercury likewise from its series within 0.5 AU of Mercury (its
//            mean orbit is within 5e-5 AU, which moves the Sun's pull towards
//            it by under 1e-13 AU per day^2).
//            Integrator: Bulirsch-Stoer (Gragg's modified midpoint rule with
//            polynomial extrapolation in h^2, step sequence 2, 4, 6, ...;
//            Deuflhard's step-size control), in double precision with a
//            relative local error of 1e-13 per step: few force evaluations for
//            the long smooth arcs of asteroid orbits, high order, and steps
//            that shrink on their own in close approaches.
//            The orbit keeps the states it passes (every completed step) and
//            the last one asked for, and integrates to a date from the nearest
//            of them in either direction.
// Reference: J. Stoer, R. Bulirsch, Introduction to Numerical Analysis,
//            sect. 7.2.14; P. Deuflhard, Numer. Math. 41, 399 (1983); the
//            post-Newtonian term as in the IERS Conventions (2010), eq. 10.12.

#include <array>
#include <cstddef>
#include <map>

#include "ephemeris/PerturberEphemeris.h"
#include "foundation/OrbitalElements.h"
#include "foundation/Types.h"

namespace kestrane {

class TPerturbedOrbit {
public:
    // The state at the epoch from two-body motion of the elements; false from
    // Valid() when the set is no conic.
    explicit TPerturbedOrbit(const TOrbitalElements& elements);

    bool Valid() const { return valid_; }
    const TOrbitalElements& Elements() const { return elements_; }

    // Position (AU) and velocity (AU per day) at jd (TT); zero when not Valid.
    void StateAt(Extended jd, TVector3& position, TVector3& velocity);

    // Whether perturber p pulls on this body (not when it is the body itself).
    bool Pulls(TPerturber p) const { return pulls_[static_cast<std::size_t>(p)]; }
    // Number of force evaluations so far (for tests and benchmarks).
    std::size_t Evaluations() const { return evaluations_; }

private:
    using TState = std::array<double, 6>;  // x, y, z (AU), vx, vy, vz (AU per day)

    void Derivative(double t, const TState& y, TState& dy);
    // One step of size h from (t, y); true and y advanced when the error is
    // within tolerance, with the step size suggested for the next step.
    bool Step(double t, TState& y, double h, double& next);
    // Integrates from (t, y) to `to`, keeping the completed steps.
    void Integrate(double t, TState y, double to, TState& out);

    TOrbitalElements elements_;
    bool valid_ = false;
    std::array<bool, PerturberCount> pulls_{};
    std::map<double, TState> kept_;  // states at completed steps, by date
    double lastJD_ = 0;
    TState last_{};
    double stepSize_ = 0;  // magnitude of the last good step, days
    std::size_t evaluations_ = 0;
    bool nearEarth_ = true;    // the lunar series for the Moon (the body may pass the Earth closely)
    bool nearMercury_ = true;  // Mercury's series for Mercury (likewise)
    TPerturberReader reader_;
};

}  // namespace kestrane
