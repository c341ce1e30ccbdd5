/*
 * Words a hit body as hover text and turns a mouse drag into view angles. Both text functions
 * return an empty string when nothing was hit, and otherwise join the same parts, on separate
 * lines or on one. The drag is worked out from the rotation at its start and the whole offset, so
 * halved pixels do not add up to a drift.
 */
#include "app/PictureMouse.h"

#include <algorithm>

#include "app/ViewControls.h"
#include "foundation/Matrices.h"
#include "foundation/NumberText.h"

namespace kestrane {

namespace {

struct THoverParts {
    std::string Name;
    std::string FromSun;
    std::string FromEarth;
};

THoverParts Parts(const TSolarSystem& engine, const TBodyHit& hit, char separator) {
    THoverParts parts;
    parts.Name = hit.Kind == THitKind::CatalogueBody ? "Catalogue body " + std::to_string(hit.Index + 1) : hit.Name;
    const auto au = [separator](Extended d) { return FormatFixed(d, 15, 3, separator) + " AU"; };
    parts.FromSun = "from the Sun " + au(VectorLength(hit.Position));
    const TPlanet* earth = engine.Planet(0);
    // The Earth gets no distance from itself. FromEarth then stays empty, as it does without
    // planet 0, and the callers leave out that part.
    if (earth != nullptr && !(hit.Kind == THitKind::Planet && hit.CenterBody == 0)) {
        parts.FromEarth = "from the Earth " + au(VectorLength(VectorSub(hit.Position, earth->Position)));
    }
    return parts;
}

}  // namespace

std::string HoverText(const TSolarSystem& engine, const TBodyHit& hit, char decimalSeparator) {
    if (!hit) return {};
    const THoverParts parts = Parts(engine, hit, decimalSeparator);
    std::string text = parts.Name + "\n" + parts.FromSun;
    if (!parts.FromEarth.empty()) text += "\n" + parts.FromEarth;
    return text;
}

std::string HoverLine(const TSolarSystem& engine, const TBodyHit& hit, char decimalSeparator) {
    if (!hit) return {};
    const THoverParts parts = Parts(engine, hit, decimalSeparator);
    std::string text = parts.Name + ": " + parts.FromSun;
    if (!parts.FromEarth.empty()) text += ", " + parts.FromEarth;
    return text;
}

TViewRotation DraggedRotation(TViewRotation start, int dx, int dy) {
    TViewRotation turned;
    turned.X = std::clamp(start.X + dy / 2, RotXMin, RotXMax);
    // Round through +-180: -180 and 180 are the same view.
    int z = start.Z + dx / 2;
    // From Z = 170 with dx = 40, z is 190 and becomes -170. The inner + 360 is needed because %
    // keeps the sign of a negative operand.
    z = ((z - RotZMin) % 360 + 360) % 360 + RotZMin;
    // The wrap turns 180 into -180; an angle reached from the positive side is put back to 180, so
    // the slider does not jump to its other end.
    turned.Z = z == RotZMin && start.Z + dx / 2 > 0 ? RotZMax : z;
    return turned;
}

}  // namespace kestrane
