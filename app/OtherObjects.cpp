/*
 * Keeps the list of minor bodies the user has picked, and fills or empties the engine's separate
 * all-bodies list. Adding goes through one helper that finds a free name, asks the prompter when
 * that name differs, and then appends to the engine's list and to the name set, so that both stay
 * in step during a batch. AddBodies and ShowAllObjects end with one recalculation of the engine;
 * AddBody, Remove and Clear do not ask for one.
 */
#include "app/OtherObjects.h"

#include <memory>
#include <unordered_set>
#include <utility>

#include "model/OEObjectList.h"

namespace kestrane {

namespace {

// The names of the listed bodies, compared exactly, looked up in constant
// time: adding many bodies stays linear.
class TNameSet {
public:
    explicit TNameSet(const TOEObjectList& list) {
        names_.reserve(list.Count());
        for (const auto& body : list) names_.insert(body->Name);
    }
    std::string FreeName(std::string_view name) const {
        if (!names_.contains(std::string(name))) return std::string(name);
        // With "Ceres" and "Ceres (1)" listed, k = 1 is taken and the result is "Ceres (2)". The
        // set is finite, so a free number turns up.
        for (int k = 1;; ++k) {
            std::string candidate = std::string(name) + " (" + std::to_string(k) + ")";
            if (!names_.contains(candidate)) return candidate;
        }
    }
    void Insert(std::string name) { names_.insert(std::move(name)); }

private:
    std::unordered_set<std::string> names_;
};

// The name rule for one body against `names`; true when it was appended.
bool AddNamed(TSolarSystem& engine, TPrompter& prompter, TNameSet& names, const TChosenBody& body) {
    std::string name = names.FreeName(body.Name);
    // The question is put only when the name had to change; a refusal leaves both the list and the
    // set as they were.
    if (name != body.Name && !prompter.Confirm("The list includes always an object named '" + body.Name +
                                               "'.\rDo you wish do add the new object as '" + name + "' ?"))
        return false;
    engine.AsteroidsList.Add(std::make_unique<TAsteroid>(name, body.Elements, DefaultObjectColor(MinorBodyColorSlot)));
    // The set must know the name before the next body of a batch: two bodies "Eros" in one call
    // become "Eros" and "Eros (1)". The move comes last because the asteroid above is still built
    // from `name`.
    names.Insert(std::move(name));
    return true;
}

}  // namespace

std::string TOtherObjects::FreeName(std::string_view name) const {
    return TNameSet(engine_.AsteroidsList).FreeName(name);
}

bool TOtherObjects::AddBody(const TChosenBody& body) {
    TNameSet names(engine_.AsteroidsList);
    return AddNamed(engine_, prompter_, names, body);
}

int TOtherObjects::AddBodies(std::span<const TChosenBody> bodies) {
    TNameSet names(engine_.AsteroidsList);
    int added = 0;
    // A refused body adds 0 and the loop goes on with the next one.
    for (const TChosenBody& body : bodies) added += AddNamed(engine_, prompter_, names, body) ? 1 : 0;
    engine_.Recalculate();
    return added;
}

void TOtherObjects::Remove(std::string_view name) {
    engine_.AsteroidsList.RemoveByName(name);
}

void TOtherObjects::Clear() {
    engine_.AsteroidsList.Clear();
}

std::vector<std::string> TOtherObjects::Names() const {
    std::vector<std::string> names;
    for (const auto& body : engine_.AsteroidsList) names.push_back(body->Name);
    return names;
}

std::string TOtherObjects::GroupCaption() const {
    const std::size_t n = engine_.AsteroidsList.Count();
    return n == 0 ? "&Other objects" : "&Other objects (" + std::to_string(n) + ")";
}

void TOtherObjects::ShowAllObjects(bool down, TCatalogueBodies bodies) {
    // The reader is stopped before the list is touched. FillAllBodies stops it again because it
    // can also be called on its own.
    engine_.StopCatalogueReader();
    engine_.AsteroidsFullList.Clear();
    if (down) FillAllBodies(engine_, std::move(bodies), Color());
    engine_.Recalculate();
}

void FillAllBodies(TSolarSystem& engine, TCatalogueBodies bodies, TColor color) {
    engine.StopCatalogueReader();
    engine.AsteroidsFullList = std::move(bodies);
    // Set after the move, so that the given colour holds whatever colour `bodies` came with.
    engine.AsteroidsFullList.Color = color;
}

}  // namespace kestrane
