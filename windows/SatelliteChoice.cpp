/*
 * Holds a checked and an enabled flag for each satellite box and carries the checked flags between
 * the boxes and the Visible flags of the planets' satellites. Changes to the flags end in
 * ApplyRules, so a follower's box is clear and disabled while its primary's is clear. The planets
 * change only when WriteTo runs.
 */
#include "windows/SatelliteChoice.h"

#include <string_view>

namespace kestrane {

namespace {

// Co-orbital satellite and the satellite whose orbit it shares, as box indexes.
struct TFollower {
    std::size_t Box;
    std::size_t Primary;
};

constexpr std::size_t BoxOf(std::string_view name) {
    for (std::size_t i = 0; i < SatelliteBoxes.size(); ++i)
        if (SatelliteBoxes[i].Name == name) return i;
    throw "no such satellite box";  // not constant: a typo fails to compile
}

constexpr std::array<TFollower, 3> Followers = {{
    {BoxOf("Telesto"), BoxOf("Tethys")},
    {BoxOf("Calypso"), BoxOf("Tethys")},
    {BoxOf("Helene"), BoxOf("Dione")},
}};

}  // namespace

TSatellite* FindSatelliteOfPlanets(const TOEObjectList& planets, std::int32_t code) {
    for (const auto& body : planets) {
        const auto* planet = dynamic_cast<const TPlanet*>(body.get());
        if (!planet) continue;
        if (TSatellite* satellite = planet->FindSatellite(code)) return satellite;
    }
    return nullptr;
}

TSatelliteChoice::TSatelliteChoice() {
    // ApplyRules sets this flag for followers alone, so the other boxes get theirs here. As no box
    // is checked yet, the followers end up disabled.
    enabled_.fill(true);
    ApplyRules();
}

void TSatelliteChoice::Set(std::size_t box, bool checked) {
    checked_.at(box) = checked;
    ApplyRules();
}

void TSatelliteChoice::SetAll(bool checked) {
    checked_.fill(checked);
    ApplyRules();
}

void TSatelliteChoice::ReadFrom(const TOEObjectList& planets) {
    for (std::size_t i = 0; i < SatelliteBoxes.size(); ++i)
        if (const TSatellite* satellite = FindSatelliteOfPlanets(planets, SatelliteBoxes[i].Code))
            checked_[i] = satellite->Visible;
    ApplyRules();
}

void TSatelliteChoice::WriteTo(const TOEObjectList& planets) const {
    for (std::size_t i = 0; i < SatelliteBoxes.size(); ++i)
        if (TSatellite* satellite = FindSatelliteOfPlanets(planets, SatelliteBoxes[i].Code))
            satellite->Visible = checked_[i];
}

// One pass is enough because no primary is itself a follower. Clearing Tethys also clears Telesto;
// checking Tethys again enables Telesto but leaves it clear.
void TSatelliteChoice::ApplyRules() {
    for (const TFollower& f : Followers) {
        enabled_[f.Box] = checked_[f.Primary];
        if (!checked_[f.Primary]) checked_[f.Box] = false;
    }
}

}  // namespace kestrane
