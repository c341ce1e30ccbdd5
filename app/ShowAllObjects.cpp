#include "app/ShowAllObjects.h"

#include <functional>

#include "catalogue/RecordElements.h"
#include "engine/WorkerPool.h"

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
            // Read in parts at once on the worker pool, each body straight into its place.
            ReadAllElements(table, sink, [](std::size_t count, const std::function<void(std::size_t)>& task) {
                TWorkerPool::Shared().Run(count, task);
            });
        } catch (...) {
            engine.AsteroidsFullList.Clear();  // no half-filled list
            throw;
        }
    }
    engine.Recalculate();
}

}  // namespace kestrane
