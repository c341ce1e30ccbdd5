#pragma once
// The rules of the main window's group "&Other objects": the minor bodies the
// user put into the scene (the engine's AsteroidsList), the name rule for a
// new one, removing and clearing, the group caption, the colour of minor
// bodies, and "Show all objects" (the engine's AsteroidsFullList). The group's
// widgets make one call here per user action and then refill the list box
// from Names(), set the caption, the button states, refresh the monitor
// window and repaint the picture.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/RecordElements.h"
#include "engine/SolarSystem.h"
#include "ephemeris/Elements.h"
#include "foundation/Prompter.h"

namespace kestrane {

class TOtherObjects {
public:
    TOtherObjects(TSolarSystem& engine, TPrompter& prompter) : engine_(engine), prompter_(prompter) {}

    // "Add" after "OK" in the selection window: each body in turn through the
    // name rule, then the engine recalculates. Returns the number appended.
    int AddBodies(std::span<const TChosenBody> bodies);
    // The name rule: a name not yet listed (compared exactly) is taken as it
    // is; otherwise the user is asked whether to add the body as
    // "name (k)", k the smallest number not yet used. True when appended.
    // The body gets the default minor-body colour; SetColor recolours.
    bool AddBody(const TChosenBody& body);
    // The name a new body called `name` would get: `name`, or "name (k)".
    std::string FreeName(std::string_view name) const;

    // "Rem.": frees every listed body of that name. Positions stay.
    void Remove(std::string_view name);
    // "Clear": frees every listed body.
    void Clear();

    // The names of the listed bodies, in list order.
    std::vector<std::string> Names() const;
    // "&Other objects (n)", or "&Other objects" when the list is empty.
    std::string GroupCaption() const;
    bool CanRemove(bool entrySelected) const { return entrySelected && engine_.AsteroidsList.Count() > 0; }
    bool CanClear() const { return engine_.AsteroidsList.Count() > 0; }

    // The colour of minor bodies (the swatch): recolours both lists.
    TColor Color() const { return engine_.GetObjectColor(MinorBodyColorSlot); }
    void SetColor(TColor color) { engine_.SetObjectColor(MinorBodyColorSlot, color); }

    // "Show all objects": the all-bodies list is emptied; with the button down
    // it takes over `bodies` (every body of the current table in the order of
    // its current index, read with ReadAllElements), in the current
    // minor-body colour. Then the engine recalculates.
    void ShowAllObjects(bool down, TCatalogueBodies bodies);

private:
    TSolarSystem& engine_;
    TPrompter& prompter_;
};

// The engine's all-bodies list becomes `bodies`, all of the given colour.
void FillAllBodies(TSolarSystem& engine, TCatalogueBodies bodies, TColor color);

}  // namespace kestrane
