#pragma once
// The monitor's table as a plain model: the body list (28 fixed entries, then
// spacecraft and minor bodies while they may be shown), the chosen body, and
// the rows of label and value for the engine's current date in one of five
// layouts. No widgets: the monitor window and the command line show it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SolarSystem.h"

namespace kestrane {

enum class TMonitorLayout { Planet, MinorBody, Satellite, Moon, Spacecraft };

struct TMonitorRow {
    std::string Label;
    std::string Value;
};

struct TMonitorEntry {
    std::string Text;
    bool Indented = false;  // satellites sit one step under their planet
};

class TMonitorTable {
public:
    static constexpr int FixedEntryCount = 28;

    TMonitorTable();

    // Remembers the chosen text, rebuilds the list from the engine (spacecraft
    // and minor bodies only while CanShowObjects), chooses the text again and
    // fills the values.
    void Refresh(const TSolarSystem& engine);
    // Chooses the entry with this text (any letter case); "Earth" when there
    // is none. Fills the values when an engine is known.
    void Choose(std::string_view text);

    const std::vector<TMonitorEntry>& Entries() const { return entries_; }
    const std::string& ChosenText() const { return chosenText_; }
    TMonitorLayout Layout() const { return layout_; }
    // Window height in pixels for the current layout.
    int WindowHeight() const;
    const std::vector<TMonitorRow>& Rows() const { return rows_; }

    // The view that "Show" sets for the chosen body: the centre (a planet's
    // number for a satellite, else the Sun), the half width x in AU, and the
    // zoom slider's position, the truncation of 15 ln(x / 0.003). The engine
    // ignores an x outside 0.001..100. Nothing without an engine or when the
    // chosen body has no position at the date (a spacecraft outside its
    // data); NoViewReason then says why, and is empty otherwise.
    struct TShowView {
        int CenterObject = SunCenter;
        Extended Dim = 0;
        int DimPosition = 0;
    };
    std::optional<TShowView> ShowView() const;
    std::string NoViewReason() const;

    // Decimal separator of the number texts (the user's locale in the window).
    char DecimalSeparator = '.';

private:
    void FillValues();
    // The rows of the chosen body's layout, without the Delta T row that ends every layout.
    void FillBodyValues();
    void FillPlanet(const TPlanet& planet);
    void FillMinorBody(const TOEObject& body);
    void FillSatellite(const TSatellite& satellite);
    void FillMoon(const TEarthMoon& moon);
    void FillSpacecraft(const TSpacecraft& spacecraft);
    // Rows 0 to 6 of the planet, minor-body and spacecraft layouts.
    void FillHeliocentricRows(const TVector3& position, const TSpherical& polar, int anglePrecision);
    void FillOrbitRows(const TOrbitalElements& e, const TVector3& position, int anglePrecision);
    void SetDistanceRow(int row, const std::string& what, Extended distance);

    std::string Fixed(Extended x, int precision, int digits) const;
    std::string Exponent(Extended x) const;
    std::string Angle(Extended radians, int precision) const;

    const TAstronomialObject* ChosenBody() const;

    const TSolarSystem* engine_ = nullptr;
    std::vector<TMonitorEntry> entries_;
    std::string chosenText_ = "Earth";
    int chosenIndex_ = 2;
    TMonitorLayout layout_ = TMonitorLayout::Planet;
    std::vector<TMonitorRow> rows_;
    std::size_t spacecraftEntries_ = 0;
};

// "Y y D d H h" (without the year part when it is 0) for a period in days.
std::string PeriodText(Extended days);

}  // namespace kestrane
