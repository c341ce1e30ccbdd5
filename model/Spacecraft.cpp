#include "model/Spacecraft.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ephemeris/Frames.h"

namespace kestrane {

// ---- TSpacecraftPositionList ------------------------------------------------

TSpacecraftPosition TSpacecraftPositionList::operator[](std::size_t i) const {
    const TCompactTrackPoint& point = Points.at(i);
    return {point.JD, {point.X, point.Y, point.Z}};
}

bool TSpacecraftPositionList::Interpolate(Extended jd, TVector3& position) const {
    if (!(jd >= Start && jd <= End)) return false;  // also refuses a NaN date
    // The first tabulated point not earlier than jd, in list order.
    const auto next =
        std::find_if(Points.begin(), Points.end(), [jd](const TCompactTrackPoint& p) { return !(p.JD < jd); });
    // No point at or after jd (empty track, or a span reaching beyond the last
    // point): there is nothing to interpolate towards, so there is no position.
    if (next == Points.end()) return false;
    if (next == Points.begin()) {
        position = {next->X, next->Y, next->Z};
        return true;
    }
    // Here previous->JD < jd <= next->JD, so the denominator is positive.
    const auto previous = next - 1;
    const Extended f = (jd - previous->JD) / (Extended{next->JD} - previous->JD);
    const auto between = [f](Extended a, Extended b) { return a + f * (b - a); };
    position = {between(previous->X, next->X), between(previous->Y, next->Y), between(previous->Z, next->Z)};
    return true;
}

// ---- TSpacecraft ------------------------------------------------------------

TSpacecraft::TSpacecraft(const std::string& fileName, TColor color)
    : TSpacecraft(ReadCompactSpacecraftFile(fileName), fileName, color) {}

TSpacecraft::TSpacecraft(TCompactSpacecraftFile&& data, const std::string& fileName, TColor color)
    : TAstronomialObject("Spacecraft", color, SpacecraftDefaultId), FileName(fileName) {
    AssignDetails(data);
    static_cast<TCompactTrackData&>(Track) = std::move(data.Track);
    for (std::size_t planet = 0; planet < PlanetTracks.size(); ++planet)
        static_cast<TCompactTrackData&>(PlanetTracks[planet]) = std::move(data.PlanetTracks[planet]);
}

TSpacecraft::TSpacecraft(const TSpacecraftFileData& data, const std::string& fileName, TColor color)
    : TAstronomialObject("Spacecraft", color, SpacecraftDefaultId), FileName(fileName) {
    AssignDetails(data);
    static_cast<TCompactTrackData&>(Track) = CompactTrack(data.Track);
    for (std::size_t planet = 0; planet < PlanetTracks.size(); ++planet)
        static_cast<TCompactTrackData&>(PlanetTracks[planet]) = CompactTrack(data.PlanetTracks[planet]);
}

template <class TFileValues>
void TSpacecraft::AssignDetails(const TFileValues& data) {
    Name = data.Name;
    Id = data.Id;
    Equinox = data.Equinox;
    LaunchDate = data.LaunchDate;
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
