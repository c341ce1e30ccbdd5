#include "model/Spacecraft.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ephemeris/Frames.h"

namespace kestrane {

// ---- TSpacecraftPositionList ------------------------------------------------

bool TSpacecraftPositionList::Interpolate(Extended jd, TVector3& position) const {
    if (!(jd >= Start && jd <= End)) return false;  // also refuses a NaN date
    // The first tabulated point not earlier than jd, in list order.
    const auto next =
        std::find_if(Points.begin(), Points.end(), [jd](const TSpacecraftPosition& p) { return !(p.JD < jd); });
    // No point at or after jd (empty track, or a span reaching beyond the last
    // point): there is nothing to interpolate towards, so there is no position.
    if (next == Points.end()) return false;
    if (next == Points.begin()) {
        position = next->Position;
        return true;
    }
    // Here previous->JD < jd <= next->JD, so the denominator is positive.
    const auto previous = next - 1;
    const Extended f = (jd - previous->JD) / (next->JD - previous->JD);
    for (int axis = 0; axis < 3; ++axis)
        position[axis] = previous->Position[axis] + f * (next->Position[axis] - previous->Position[axis]);
    return true;
}

// ---- TSpacecraft ------------------------------------------------------------

TSpacecraft::TSpacecraft(const std::string& fileName, TColor color)
    : TSpacecraft(ReadSpacecraftFile(fileName), fileName, color) {}

TSpacecraft::TSpacecraft(const TSpacecraftFileData& data, const std::string& fileName, TColor color)
    : TAstronomialObject("Spacecraft", color, SpacecraftDefaultId), FileName(fileName) {
    Assign(data);
}

void TSpacecraft::Assign(const TSpacecraftFileData& data) {
    Name = data.Name;
    Id = data.Id;
    Equinox = data.Equinox;
    LaunchDate = data.LaunchDate;
    static_cast<TTrackData&>(Track) = data.Track;
    for (std::size_t planet = 0; planet < PlanetTracks.size(); ++planet)
        static_cast<TTrackData&>(PlanetTracks[planet]) = data.PlanetTracks[planet];
}

void TSpacecraft::Calculate(Extended jd) {
    Position = {};
    TVector3 position;
    if (!Track.Interpolate(jd, position)) return;  // Polar keeps its old value
    Position = position;
    polar_ = SphericalForm(Position);
}

TVector3 TSpacecraft::PositionOfDate(const TVector3& position, Extended jd) const {
    if (position == TVector3{}) return {};  // no direction to precess
    TSpherical ofDate;
    return PrecessEcliptic(SphericalForm(position), ofDate, Equinox, jd);
}

// ---- TSpacecraftList --------------------------------------------------------

TSpacecraft* TSpacecraftList::AddFromFile(const std::string& fileName, TColor color) {
    // The spacecraft is complete before it is appended; a failing read throws
    // from the constructor and the list is unchanged.
    return Add(std::make_unique<TSpacecraft>(fileName, color));
}

void TSpacecraftList::CalculateAll(Extended jd) {
    for (const auto& spacecraft : items_) spacecraft->Calculate(jd);
}

}  // namespace kestrane
