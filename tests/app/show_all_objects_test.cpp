// "Show all objects": every record of the catalogue table read in parts on
// the worker pool straight into the engine's all-bodies list, in the order of
// the table's current index.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/OtherObjects.h"
#include "catalogue/RecordElements.h"
#include "engine/WorkerPool.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

TEST(ShowAllObjects, FillsInIndexOrderAndEmpties) {
    TCatalogueTable table;
    table.SetDatabase(KX_BINARY_DIR "/bin");
    table.SetTableName("MPC (10000)");
    table.Open();
    TSolarSystem engine;
    testing::TScriptedPrompter prompter;
    TOtherObjects objects(engine, prompter);
    objects.SetColor(0x123456);
    for (const char* index : {"", "IDXA"}) {
        table.SetIndexName(index);
        TCatalogueBodies bodies;
        ReadAllElements(table, bodies, RunOnSharedPool);
        objects.ShowAllObjects(true, std::move(bodies));
        const std::vector<TOrbitalElements> elements = ReadAllElements(table);
        ASSERT_EQ(engine.AsteroidsFullList.Count(), static_cast<std::size_t>(table.RecordCount()));
        ASSERT_EQ(engine.AsteroidsFullList.Count(), elements.size());
        EXPECT_EQ(engine.AsteroidsFullList.Color, 0x123456);
        // Computed for the engine's date, body k from the k-th record in the index's order.
        TCatalogueBodies expected;
        for (std::size_t k = 0; k < elements.size(); k += 101) expected.Add(elements[k]);
        expected.CalculateAll(engine.JD());
        for (std::size_t k = 0, i = 0; k < elements.size(); k += 101, ++i)
            ASSERT_EQ(engine.AsteroidsFullList.Position(k), expected.Position(i)) << index << " " << k;
    }
    objects.ShowAllObjects(false, {});
    EXPECT_TRUE(engine.AsteroidsFullList.Empty());
}

}  // namespace
}  // namespace kestrane
