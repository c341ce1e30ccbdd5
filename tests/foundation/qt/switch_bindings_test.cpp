/*
 * Checks the two-way binding between Qt buttons and program state. Bind takes a check box or a
 * button group, a function that reads the state and one that applies a change. A change of the
 * widget runs the second function; ShowAll runs the first and updates the widget without running
 * the second. An exception while applying ends in the error prompter, which the fixture replaces
 * with a recording one.
 */
#include "foundation/qt/SwitchBindings.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <array>
#include <stdexcept>
#include <vector>

#include "foundation/qt/ErrorBoundary.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

class SwitchBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { SetErrorPrompter(&prompter); }
    void TearDown() override { SetErrorPrompter(nullptr); }

    testing::TScriptedPrompter prompter;
    QWidget window;
    // Built from window, so it must be declared after it; members are destroyed in reverse order,
    // which ends the bindings before their window.
    TSwitchBindings bindings{window};
};

TEST_F(SwitchBindingsTest, ABoxAppliesEveryChangeOfTheUserAndShowsTheSwitchWithoutAnEcho) {
    bool on = false;
    std::vector<bool> applied;
    auto* box = new QCheckBox(QStringLiteral("Show grid"), &window);
    bindings.Bind(
        box, [&] { return on; }, [&](bool checked) { applied.push_back(checked); });

    QTest::mouseClick(box, Qt::LeftButton);
    box->toggle();  // the keyboard or a screen reader
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));

    applied.clear();
    on = true;
    bindings.ShowAll();
    EXPECT_TRUE(box->isChecked());
    // The box is checked by now, so the next ShowAll makes a real change as well, and an echo
    // would show in either direction.
    on = false;
    bindings.ShowAll();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(applied.empty()) << "the program's own update came back as the user's";
}

TEST_F(SwitchBindingsTest, AGroupAppliesTheIdOfTheButtonThatGoesDownOnly) {
    auto* group = new QButtonGroup(&window);
    std::array<QRadioButton*, 3> radios{};
    for (int id = 0; id < 3; ++id) {
        radios[static_cast<std::size_t>(id)] = new QRadioButton(QString::number(id), &window);
        // The ids start at 10 so that an id cannot pass for an index: the third button must apply
        // 12, not 2.
        group->addButton(radios[static_cast<std::size_t>(id)], 10 + id);
    }
    int value = 10;
    std::vector<int> applied;
    bindings.Bind(
        group, [&] { return value; }, [&](int id) { applied.push_back(id); });
    bindings.ShowAll();
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_TRUE(applied.empty());

    radios[2]->click();
    EXPECT_EQ(applied, std::vector<int>{12}) << "the button going up says nothing";

    applied.clear();
    value = 11;
    bindings.ShowAll();
    EXPECT_TRUE(radios[1]->isChecked());
    // A value without a button leaves the buttons as they are.
    value = 99;
    bindings.ShowAll();
    EXPECT_TRUE(radios[1]->isChecked());
    EXPECT_TRUE(applied.empty());
}

TEST_F(SwitchBindingsTest, ASwitchThatRefusesTheChangeIsReportedAndTheNextChangeRunsAgain) {
    auto* box = new QCheckBox(QStringLiteral("Perturbed motion"), &window);
    int runs = 0;
    bindings.Bind(
        box, [] { return false; },
        [&](bool) {
            ++runs;
            throw std::runtime_error("The theory tables cannot be read.");
        });
    box->toggle();
    box->toggle();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(prompter.Errors.size(), 2u);
}

TEST_F(SwitchBindingsTest, TheBindingEndsWithItsWindow) {
    // The box has no parent and outlives both owner and ownBindings, so the last toggle reaches a
    // live widget whose binding is gone.
    QCheckBox box(QStringLiteral("Stay on top"));
    int runs = 0;
    {
        QWidget owner;
        TSwitchBindings ownBindings(owner);
        ownBindings.Bind(
            &box, [] { return false; }, [&](bool) { ++runs; });
        box.toggle();
    }
    box.toggle();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kestrane
