#pragma once
// The satellites dialog's check boxes as plain state: one box per satellite
// that the engine creates, grouped by planet, with the rules that tie the
// co-orbital satellites to their primaries (Telesto and Calypso to Tethys,
// Helene to Dione). No widgets.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/SSClasses.h"

namespace kestrane {

struct TSatelliteBox {
    const char* Group;  // the planet's group box
    const char* Name;   // the box's caption, the satellite's name
    std::int32_t Code;  // the satellite's Id
};
inline constexpr std::size_t SatelliteBoxCount = 22;
inline constexpr std::array<TSatelliteBox, SatelliteBoxCount> SatelliteBoxes = {{
    {"Earth", "Moon", 13},        {"Jupiter", "Io", 140},       {"Jupiter", "Europa", 141},
    {"Jupiter", "Ganymede", 142}, {"Jupiter", "Callisto", 143}, {"Saturn", "Mimas", 156},
    {"Saturn", "Enceladus", 157}, {"Saturn", "Tethys", 158},    {"Saturn", "Telesto", 159},
    {"Saturn", "Calypso", 160},   {"Saturn", "Dione", 161},     {"Saturn", "Helene", 162},
    {"Saturn", "Rhea", 163},      {"Saturn", "Titan", 164},     {"Saturn", "Hyperion", 165},
    {"Saturn", "Iapetus", 166},   {"Saturn", "Phoebe", 167},    {"Uranus", "Miranda", 170},
    {"Uranus", "Ariel", 171},     {"Uranus", "Umbriel", 172},   {"Uranus", "Titania", 173},
    {"Uranus", "Oberon", 174},
}};

// The satellite with this Id of the first planet in list order that has
// one; nullptr when none has.
TSatellite* FindSatelliteOfPlanets(const TOEObjectList& planets, std::int32_t code);

class TSatelliteChoice {
public:
    TSatelliteChoice();

    bool Checked(std::size_t box) const { return checked_.at(box); }
    bool Enabled(std::size_t box) const { return enabled_.at(box); }

    // A click on a box. A box that its primary keeps disabled stays clear.
    void Set(std::size_t box, bool checked);
    // "All" (true) and "None" (false).
    void SetAll(bool checked);
    // Every box whose satellite one of the planets has takes its Visible;
    // the others keep their state.
    void ReadFrom(const TOEObjectList& planets);
    // Every satellite that a box finds takes the box's state as Visible.
    void WriteTo(const TOEObjectList& planets) const;

private:
    // A co-orbital box is enabled while its primary is checked and cleared
    // while it is not; run after every change, so every path keeps the rule.
    void ApplyRules();

    std::array<bool, SatelliteBoxCount> checked_{};
    std::array<bool, SatelliteBoxCount> enabled_{};
};

}  // namespace kestrane
