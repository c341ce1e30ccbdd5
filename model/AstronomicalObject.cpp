/*
 * Sets up the fields shared by bodies and converts rectangular positions to spherical, with the
 * zero vector answered before any conversion.
 */
#include "model/AstronomicalObject.h"

#include <utility>

#include "foundation/Matrices.h"

namespace kestrane {

TAstronomialObject::TAstronomialObject(std::string name, TColor color, std::int32_t id)
    : Name(std::move(name)), Id(id), Color(color) {}

TSpherical SphericalForm(const TVector3& v) {
    if (v.X == 0 && v.Y == 0 && v.Z == 0) return {};
    return CartesianToSpherical(v);
}

}  // namespace kestrane
