#include "app/ShowAllObjects.h"

#include "catalogue/RecordElements.h"

namespace kestrane {

namespace {

// The catalogue's element sets straight into the list's orbit constants.
class TAllBodiesSink : public TElementSink {
public:
    explicit TAllBodiesSink(TCatalogueBodies& bodies) : bodies_(bodies) {}
    void Resize(std::size_t count) override { bodies_.Resize(count); }
    void Put(std::size_t place, const TOrbitalElements& el) override { bodies_.Put(place, el); }
    void DropEmptyPlaces() override { bodies_.DropEmptyPlaces(); }

private:
    TCatalogueBodies& bodies_;
};

}  // namespace

void ShowAllObjects(TSolarSystem& engine, TCatalogueTable& table, bool show) {
    engine.AsteroidsFullList.Clear();
    engine.AsteroidsFullList.Color = engine.GetObjectColor(MinorBodyColorSlot);
    if (show && table.Active()) {
        TAllBodiesSink sink(engine.AsteroidsFullList);
        try {
            ReadAllElements(table, sink);
        } catch (...) {
            engine.AsteroidsFullList.Clear();  // no half-filled list
            throw;
        }
    }
    engine.Recalculate();
}

}  // namespace kestrane
