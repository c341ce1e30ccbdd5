// The group "Other objects": the name rule, removing, clearing, the caption,
// the colour of minor bodies and "Show all objects".

#include "app/OtherObjects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Matrices.h"

#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

// Makes an orbit of moderate eccentricity whose daily motion falls with a to the power 1.5, as in
// Kepler's third law: for a = 2.77 it is 0.9856262 / 4.610, about 0.2138. The axis must be
// positive, because it is a divisor and stands under the root.
TOrbitalElements Orbit(Extended a) {
    TOrbitalElements el{};
    el.Epoch = 2451545;
    el.SemiMajorAxis = a;
    el.Eccentricity = 0.1;
    el.DailyMotion = 0.9856262L / (a * std::sqrt(a));
    return el;
}

class OtherObjectsTest : public ::testing::Test {
protected:
    TSolarSystem Engine;
    testing::TScriptedPrompter Prompter;
    // Objects is built from the two members above, so it has to be declared after them.
    TOtherObjects Objects{Engine, Prompter};
};

// Whole strings are compared, so the wording and the bare carriage return must match the prompt
// character for character.
std::string Question(const std::string& name, const std::string& as) {
    return "The list includes always an object named '" + name + "'.\rDo you wish do add the new object as '" + as +
           "' ?";
}

TEST_F(OtherObjectsTest, CeresTwiceAndThreeTimesAsksForTheNextFreeNumber) {
    const TChosenBody ceres{"Ceres", Orbit(2.77)};
    EXPECT_EQ(Objects.AddBodies(std::span(&ceres, 1)), 1);
    EXPECT_TRUE(Prompter.Asked.empty());

    // The answer is queued before the call that asks for it.
    Prompter.AnswerNext(true);
    EXPECT_TRUE(Objects.AddBody(ceres));
    Prompter.AnswerNext(true);
    EXPECT_TRUE(Objects.AddBody(ceres));
    EXPECT_EQ(Prompter.Asked,
              (std::vector<std::string>{Question("Ceres", "Ceres (1)"), Question("Ceres", "Ceres (2)")}));
    // The number is added to the name as it was given, so the third body becomes "Ceres (2)" and
    // not "Ceres (1) (1)".
    EXPECT_EQ(Objects.Names(), (std::vector<std::string>{"Ceres", "Ceres (1)", "Ceres (2)"}));

    // No: the list stays as it was.
    Prompter.AnswerNext(false);
    EXPECT_FALSE(Objects.AddBody(ceres));
    EXPECT_EQ(Prompter.Asked.back(), Question("Ceres", "Ceres (3)"));
    EXPECT_EQ(Objects.Names().size(), 3u);

    // A hole is filled first: without "Ceres (1)" the next is "Ceres (1)" again.
    Objects.Remove("Ceres (1)");
    EXPECT_EQ(Objects.FreeName("Ceres"), "Ceres (1)");
    // A name that already ends in a number is not taken apart: "Ceres (2)" is in the list, so it
    // gets a suffix of its own.
    EXPECT_EQ(Objects.FreeName("Ceres (2)"), "Ceres (2) (1)");
    EXPECT_TRUE(Prompter.Unexpected.empty());
}

TEST_F(OtherObjectsTest, NamesDifferingInCaseAreAddedWithoutAQuestion) {
    const TChosenBody bodies[] = {{"Ceres", Orbit(2.77)}, {"CERES", Orbit(2.77)}, {"ceres", Orbit(2.77)}};
    EXPECT_EQ(Objects.AddBodies(bodies), 3);
    EXPECT_TRUE(Prompter.Asked.empty());
    EXPECT_EQ(Objects.Names(), (std::vector<std::string>{"Ceres", "CERES", "ceres"}));
}

TEST_F(OtherObjectsTest, AddedBodiesAreComputedInTheDefaultColourUntilRecoloured) {
    const TChosenBody vesta{"Vesta", Orbit(2.36)};
    Objects.AddBodies(std::span(&vesta, 1));
    const TOEObject& body = **Engine.AsteroidsList.begin();
    EXPECT_EQ(body.Color, DefaultObjectColor(MinorBodyColorSlot));
    // The orbit's smallest distance from its focus is 2.36 * (1 - 0.1) = 2.124, so the bound of
    // 2.0 holds at any date, while a position left at zero fails.
    EXPECT_GT(body.GetPolar().R, 2.0) << "positions are computed after Add";
    Objects.SetColor(0x00FF00);
    EXPECT_EQ((*Engine.AsteroidsList.begin())->Color, 0x00FF00);
    EXPECT_EQ(Objects.Color(), 0x00FF00);
}

TEST_F(OtherObjectsTest, RemoveClearCaptionAndButtons) {
    EXPECT_EQ(Objects.GroupCaption(), "&Other objects");
    EXPECT_FALSE(Objects.CanClear());
    // Even with the argument true there is nothing to remove from an empty list; later, with three
    // bodies, the argument alone decides.
    EXPECT_FALSE(Objects.CanRemove(true));
    const TChosenBody bodies[] = {{"Eros", Orbit(1.46)}, {"Vesta", Orbit(2.36)}};
    Objects.AddBodies(bodies);
    // Adding Eros again raises the question about its name; the yes makes it "Eros (1)", the third
    // body in the caption.
    Prompter.AnswerNext(true);
    Objects.AddBody(bodies[0]);
    EXPECT_EQ(Objects.GroupCaption(), "&Other objects (3)");
    EXPECT_TRUE(Objects.CanClear());
    EXPECT_TRUE(Objects.CanRemove(true));
    EXPECT_FALSE(Objects.CanRemove(false));

    Objects.Remove("Eros");  // every body of exactly that name
    EXPECT_EQ(Objects.Names(), (std::vector<std::string>{"Vesta", "Eros (1)"}));
    Objects.Remove("vesta");
    EXPECT_EQ(Objects.Names().size(), 2u) << "names are compared with case";
    Objects.Clear();
    EXPECT_TRUE(Objects.Names().empty());
    EXPECT_EQ(Objects.GroupCaption(), "&Other objects");
}

TEST_F(OtherObjectsTest, ShowAllObjectsDownFillsAndUpEmptiesTheAllBodiesList) {
    // The colour is set while the list is still empty and must be applied when the list is filled.
    Objects.SetColor(0x123456);
    TCatalogueBodies all;
    for (Extended a : {1.5L, 2.5L, 3.5L}) all.Add(Orbit(a));
    Objects.ShowAllObjects(true, all);
    // Stops the test on a wrong count, so the loop below cannot index past the end of the list.
    ASSERT_EQ(Engine.AsteroidsFullList.Count(), 3u);
    EXPECT_EQ(Engine.AsteroidsFullList.Color, 0x123456);
    // The innermost orbit comes no closer than 1.5 * 0.9 = 1.35, so each computed position is
    // longer than 1.0.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_GT(VectorLength(Engine.AsteroidsFullList.Position(i)), 1.0) << "computed";
    // Pressed again (a document load): the list is rebuilt, not doubled.
    Objects.ShowAllObjects(true, all);
    EXPECT_EQ(Engine.AsteroidsFullList.Count(), 3u);
    // The catalogue is passed again but not used to fill the list: false empties it.
    Objects.ShowAllObjects(false, all);
    EXPECT_EQ(Engine.AsteroidsFullList.Count(), 0u);
    EXPECT_TRUE(Objects.Names().empty()) << "the named bodies are another list";
}

}  // namespace
}  // namespace kestrane
