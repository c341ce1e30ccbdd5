// The satellites dialog's boxes: the table against the engine's satellites
// and the rules of Tethys, Telesto, Calypso, Dione and Helene in every path.

#include <gtest/gtest.h>

#include "engine/SolarSystem.h"
#include "tests/support/SharedEngineSuite.h"
#include "windows/SatelliteChoice.h"

namespace kestrane {
namespace {

// Checks the state behind the satellite boxes without any widget. TSatelliteChoice is addressed by
// the index of a box in SatelliteBoxes, so Box turns a name into that index; an unknown name
// records a failure and gives 0, and the test runs on. ReadFrom takes the Visible flags of the
// planets' satellites, Set and SetAll change the boxes, and WriteTo puts the result back into the
// engine.
std::size_t Box(std::string_view name) {
    for (std::size_t i = 0; i < SatelliteBoxes.size(); ++i)
        if (SatelliteBoxes[i].Name == name) return i;
    ADD_FAILURE() << "no box " << name;
    return 0;
}

class SatelliteChoiceTest : public testing::TSharedEngineSuite<> {
protected:
    void SetUp() override {
        // GoogleTest makes a new choice for each test, but the engine is shared, so its flags are
        // reset here.
        for (const TSatelliteBox& box : SatelliteBoxes) Satellite(box.Name)->Visible = true;
    }
    static TSatellite* Satellite(std::string_view name) {
        return FindSatelliteOfPlanets(engine->PlanetsList, SatelliteBoxes[Box(name)].Code);
    }
    TSatelliteChoice choice;
};

TEST_F(SatelliteChoiceTest, EveryBoxFindsItsSatelliteOnItsPlanet) {
    for (const TSatelliteBox& box : SatelliteBoxes) {
        const TSatellite* satellite = FindSatelliteOfPlanets(engine->PlanetsList, box.Code);
        // Stops the test on null, since the next lines use the pointer.
        ASSERT_NE(satellite, nullptr) << box.Name;
        EXPECT_EQ(satellite->Name, box.Name);
        EXPECT_EQ(satellite->Planet->Name, box.Group);
    }
    // A code that belongs to no satellite here gives null.
    EXPECT_EQ(FindSatelliteOfPlanets(engine->PlanetsList, 12), nullptr);
}

TEST_F(SatelliteChoiceTest, ClearingAPrimaryClearsAndDisablesItsCoOrbitals) {
    // Everything is checked first, so that each clear box below is the work of a rule.
    choice.SetAll(true);
    choice.Set(Box("Tethys"), false);
    for (const char* follower : {"Telesto", "Calypso"}) {
        EXPECT_FALSE(choice.Checked(Box(follower))) << follower;
        EXPECT_FALSE(choice.Enabled(Box(follower))) << follower;
    }
    // Helene depends on Dione, so clearing Tethys leaves it alone.
    EXPECT_TRUE(choice.Checked(Box("Helene")));

    choice.Set(Box("Tethys"), true);  // enables them again, but leaves them clear
    EXPECT_TRUE(choice.Enabled(Box("Telesto")));
    EXPECT_FALSE(choice.Checked(Box("Telesto")));

    choice.Set(Box("Dione"), false);
    EXPECT_FALSE(choice.Checked(Box("Helene")));
    EXPECT_FALSE(choice.Enabled(Box("Helene")));
    // Dione is still clear at this point, so the call has no effect.
    choice.Set(Box("Helene"), true);  // a disabled box cannot be checked
    EXPECT_FALSE(choice.Checked(Box("Helene")));
}

TEST_F(SatelliteChoiceTest, AllAndNone) {
    choice.SetAll(true);
    for (std::size_t i = 0; i < SatelliteBoxCount; ++i) EXPECT_TRUE(choice.Checked(i) && choice.Enabled(i)) << i;
    choice.SetAll(false);
    for (std::size_t i = 0; i < SatelliteBoxCount; ++i) EXPECT_FALSE(choice.Checked(i)) << i;
    for (const char* follower : {"Telesto", "Calypso", "Helene"}) EXPECT_FALSE(choice.Enabled(Box(follower)));
    // A primary is clear after SetAll(false) but stays enabled; only the followers are disabled.
    EXPECT_TRUE(choice.Enabled(Box("Tethys")));
}

TEST_F(SatelliteChoiceTest, ReadingThePlanetsKeepsTheRules) {
    Satellite("Tethys")->Visible = false;  // Telesto and Calypso stay visible in the engine
    Satellite("Io")->Visible = false;
    choice.ReadFrom(engine->PlanetsList);
    EXPECT_FALSE(choice.Checked(Box("Io")));
    EXPECT_TRUE(choice.Checked(Box("Europa")));
    EXPECT_FALSE(choice.Checked(Box("Telesto")));
    EXPECT_FALSE(choice.Enabled(Box("Calypso")));
    EXPECT_TRUE(choice.Checked(Box("Helene")));

    // "OK" then hides the co-orbitals of a hidden primary.
    choice.WriteTo(engine->PlanetsList);
    // Telesto was visible until now; the rule applied on reading reaches the engine through
    // WriteTo.
    EXPECT_FALSE(Satellite("Telesto")->Visible);
    EXPECT_FALSE(Satellite("Calypso")->Visible);
    EXPECT_TRUE(Satellite("Helene")->Visible);
}

TEST_F(SatelliteChoiceTest, BoxesWithoutASatelliteKeepTheirState) {
    // Checked boxes make the test count: if a missing satellite were read as hidden, they would
    // turn clear.
    choice.SetAll(true);
    const TOEObjectList noPlanets;
    choice.ReadFrom(noPlanets);
    for (std::size_t i = 0; i < SatelliteBoxCount; ++i) EXPECT_TRUE(choice.Checked(i)) << i;
}

TEST_F(SatelliteChoiceTest, WritingSetsVisibleOfEverySatellite) {
    choice.SetAll(false);
    // Moon and Oberon depend on no other box, so they can be checked while the rest are clear.
    choice.Set(Box("Moon"), true);
    choice.Set(Box("Oberon"), true);
    choice.WriteTo(engine->PlanetsList);
    // SetUp made all satellites visible, so the others have to be switched off by WriteTo, not
    // merely left alone.
    for (const TSatelliteBox& box : SatelliteBoxes)
        EXPECT_EQ(Satellite(box.Name)->Visible,
                  box.Name == std::string_view("Moon") || box.Name == std::string_view("Oberon"))
            << box.Name;
}

}  // namespace
}  // namespace kestrane
