#include "app/OtherObjects.h"

#include <memory>
#include <utility>

#include "model/OEObjectList.h"

namespace kestrane {

namespace {

bool Listed(const TOEObjectList& list, std::string_view name) {
    for (const auto& body : list)
        if (body->Name == name) return true;
    return false;
}

}  // namespace

std::string TOtherObjects::FreeName(std::string_view name) const {
    if (!Listed(Engine_.AsteroidsList, name)) return std::string(name);
    for (int k = 1;; ++k) {
        std::string candidate = std::string(name) + " (" + std::to_string(k) + ")";
        if (!Listed(Engine_.AsteroidsList, candidate)) return candidate;
    }
}

bool TOtherObjects::AddBody(const TChosenBody& body) {
    const std::string name = FreeName(body.Name);
    if (name != body.Name && !Prompter_.Confirm("The list includes always an object named '" + body.Name +
                                                "'.\rDo you wish do add the new object as '" + name + "' ?"))
        return false;
    Engine_.AsteroidsList.Add(std::make_unique<TAsteroid>(name, body.Elements, DefaultObjectColor(MinorBodyColorSlot)));
    return true;
}

int TOtherObjects::AddBodies(std::span<const TChosenBody> bodies) {
    int added = 0;
    for (const TChosenBody& body : bodies) added += AddBody(body) ? 1 : 0;
    Engine_.Recalculate();
    return added;
}

void TOtherObjects::Remove(std::string_view name) {
    Engine_.AsteroidsList.RemoveByName(name);
}

void TOtherObjects::Clear() {
    Engine_.AsteroidsList.Clear();
}

std::vector<std::string> TOtherObjects::Names() const {
    std::vector<std::string> names;
    for (const auto& body : Engine_.AsteroidsList) names.push_back(body->Name);
    return names;
}

std::string TOtherObjects::GroupCaption() const {
    const std::size_t n = Engine_.AsteroidsList.Count();
    return n == 0 ? "&Other objects" : "&Other objects (" + std::to_string(n) + ")";
}

void TOtherObjects::ShowAllObjects(bool down, TCatalogueBodies bodies) {
    Engine_.AsteroidsFullList.Clear();
    if (down) FillAllBodies(Engine_, std::move(bodies), Color());
    Engine_.Recalculate();
}

void FillAllBodies(TSolarSystem& engine, TCatalogueBodies bodies, TColor color) {
    engine.AsteroidsFullList = std::move(bodies);
    engine.AsteroidsFullList.Color = color;
}

}  // namespace kestrane
