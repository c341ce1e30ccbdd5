// "Show satellites": the boxes by planet, "All" and "None", the rules of the
// co-orbital satellites through clicks, "None" and Set planets, and Visible
// set on "OK" only.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "engine/SolarSystem.h"
#include "tests/support/SharedEngineSuite.h"
#include "windows/qt/SatellitesDlg.h"

namespace kestrane {
namespace {

// Plays a user of the satellites dialog with real mouse clicks and compares the boxes with the
// engine's satellites. Widgets are found by object name, such as "CBMoon" or "GBSaturn", so
// renaming one in the dialog breaks these tests. SetPlanets copies the Visible flags into the
// boxes, clicks then change only the boxes, and "OK" copies them back. The engine is reached
// through a static member, so SetUp first makes every satellite of the table visible.
class SatellitesDialogTest : public testing::TSharedEngineSuite<> {
protected:
    void SetUp() override {
        for (const TSatelliteBox& box : SatelliteBoxes) Satellite(box.Name)->Visible = true;
        dialog.show();
    }
    // A name that is not in the table gives null, and the tests use the result without a check, so
    // pass only names from SatelliteBoxes.
    static TSatellite* Satellite(const char* name) {
        for (const TSatelliteBox& box : SatelliteBoxes)
            if (std::string_view(box.Name) == name) return FindSatelliteOfPlanets(engine->PlanetsList, box.Code);
        return nullptr;
    }
    QCheckBox* Box(const char* name) const { return dialog.findChild<QCheckBox*>(QString("CB") + name); }
    void Click(const char* name) const { QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton); }
    // A click on the box's mark; a click beyond its caption does not count.
    void ClickBox(const char* name) const {
        // Without a point QTest clicks the middle of the widget, which in a wide box can lie
        // beyond the caption.
        QTest::mouseClick(Box(name), Qt::LeftButton, {}, QPoint(8, Box(name)->height() / 2));
    }

    TSatellitesDlg dialog;
};

TEST_F(SatellitesDialogTest, TwentyTwoBoxesGroupedByPlanet) {
    const std::pair<const char*, int> groups[] = {{"Earth", 1}, {"Jupiter", 4}, {"Saturn", 12}, {"Uranus", 5}};
    for (const auto& [planet, count] : groups) {
        const auto* group = dialog.findChild<QGroupBox*>(QString("GB") + planet);
        ASSERT_NE(group, nullptr) << planet;
        EXPECT_EQ(group->title(), planet);
        EXPECT_EQ(group->findChildren<QCheckBox*>().size(), count) << planet;
    }
    // 1 + 4 + 12 + 5 = 22, so a box outside the four groups would show up here.
    EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), 22);
    EXPECT_EQ(Box("Ganymede")->parentWidget()->objectName(), "GBJupiter");
}

TEST_F(SatellitesDialogTest, SetPlanetsShowsVisibleAndKeepsTheRules) {
    Satellite("Io")->Visible = false;
    Satellite("Tethys")->Visible = false;  // Telesto and Calypso still visible in the engine
    // The flags are read during this call, so they have to be changed before it.
    dialog.SetPlanets(engine->PlanetsList);
    EXPECT_FALSE(Box("Io")->isChecked());
    EXPECT_TRUE(Box("Europa")->isChecked());
    EXPECT_FALSE(Box("Tethys")->isChecked());
    for (const char* follower : {"Telesto", "Calypso"}) {
        EXPECT_FALSE(Box(follower)->isChecked()) << follower;
        EXPECT_FALSE(Box(follower)->isEnabled()) << follower;
    }
    EXPECT_TRUE(Box("Helene")->isChecked() && Box("Helene")->isEnabled());
}

TEST_F(SatellitesDialogTest, ClearingTethysClearsTelestoToo) {
    dialog.SetPlanets(engine->PlanetsList);
    // All boxes start checked, so this click clears Tethys.
    ClickBox("Tethys");
    EXPECT_FALSE(Box("Telesto")->isChecked());
    EXPECT_FALSE(Box("Telesto")->isEnabled());
    EXPECT_FALSE(Box("Calypso")->isChecked());
    // Checking the primary again only enables its followers; Telesto needs a click of its own to
    // be checked.
    ClickBox("Tethys");
    EXPECT_TRUE(Box("Telesto")->isEnabled());
    EXPECT_FALSE(Box("Telesto")->isChecked());
    ClickBox("Telesto");
    EXPECT_TRUE(Box("Telesto")->isChecked());

    ClickBox("Dione");
    EXPECT_FALSE(Box("Helene")->isChecked());
    EXPECT_FALSE(Box("Helene")->isEnabled());
}

TEST_F(SatellitesDialogTest, NoneAndAllRunTheRules) {
    dialog.SetPlanets(engine->PlanetsList);
    Click("BNone");
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    for (const char* follower : {"Telesto", "Calypso", "Helene"}) EXPECT_FALSE(Box(follower)->isEnabled()) << follower;
    Click("BAll");
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        EXPECT_TRUE(box->isChecked() && box->isEnabled()) << box->text().toStdString();
}

TEST_F(SatellitesDialogTest, OkSetsVisibleAndCancelChangesNothing) {
    dialog.SetPlanets(engine->PlanetsList);
    ClickBox("Moon");
    // Clearing Dione also clears Helene's box, which is why Helene is checked after "Cancel" too.
    ClickBox("Dione");
    Click("BCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(Satellite("Moon")->Visible);
    EXPECT_TRUE(Satellite("Helene")->Visible);

    dialog.show();
    // Reads the flags anew so that all boxes are checked again and the next two clicks clear Moon
    // and Dione.
    dialog.SetPlanets(engine->PlanetsList);
    ClickBox("Moon");
    ClickBox("Dione");
    Click("BOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Satellite("Moon")->Visible);
    EXPECT_FALSE(Satellite("Dione")->Visible);
    // Helene was never clicked; it is hidden because Dione was cleared.
    EXPECT_FALSE(Satellite("Helene")->Visible);
    EXPECT_TRUE(Satellite("Tethys")->Visible);
    EXPECT_TRUE(Satellite("Oberon")->Visible);
}

}  // namespace
}  // namespace kestrane
