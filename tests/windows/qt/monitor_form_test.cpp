// The monitor window: list, choosing by typing and completing, the table's
// rows and height per layout, the years of minor bodies, "Show", hiding and
// stay-on-top.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "foundation/qt/ErrorBoundary.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/support/CalendarDate.h"
#include "tests/support/ScriptedPrompter.h"
#include "windows/qt/MonitorForm.h"

namespace kestrane {
namespace {

using testing::Date;

// Runs the monitor window on a real engine and compares what its widgets show with TMonitorTable.
// A refresh fills the list and the grid, a choice made by code or by typing refills the rows and
// adapts the height, and the show button either emits showRequested or reports why there is no
// view. The fixture adds one minor body before the first refresh, so the list starts with 29
// entries. Tests that change the engine afterwards refresh the form themselves.
class MonitorFormTest : public ::testing::Test {
protected:
    MonitorFormTest() {
        engine.SetDate(Date(2003, 1, 5));
        TOrbitalElements elements{engine.JD(), 10, 80, 70, 2.77L, 0.2141L, 0.08L, 100};
        // The date was set before the body was added, so the body is calculated here, before the
        // form reads it.
        engine.AsteroidsList.Add(std::make_unique<TAsteroid>("Ceres", elements, 0x008080))->Calculate(engine.JD());
        form.Refresh(engine);
        form.show();
    }

    QComboBox* List() { return form.findChild<QComboBox*>("CBObject"); }
    QTableWidget* Rows() { return form.findChild<QTableWidget*>("SGMonitor"); }

    void Type(const QString& text) {
        QLineEdit* edit = List()->lineEdit();
        // The completer works for the line edit that has the focus.
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        // Replaces the current entry; without the selection the keys would be added to its text.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Return commits the text, including any part the completer has filled in.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The rows as the window shows them.
    std::vector<TMonitorRow> Shown() {
        std::vector<TMonitorRow> rows;
        for (int r = 0; r < Rows()->rowCount(); ++r) {
            // item() returns null for a cell that was never filled, so each row must have both its
            // label and its value.
            rows.push_back({Rows()->item(r, 0)->text().toStdString(), Rows()->item(r, 1)->text().toStdString()});
        }
        return rows;
    }

    TSolarSystem engine;
    TMonitorForm form;
};

bool SameRows(const std::vector<TMonitorRow>& a, const std::vector<TMonitorRow>& b) {
    // Sizes are compared first, which keeps the index valid for both lists in the loop.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Label != b[i].Label || a[i].Value != b[i].Value) return false;
    }
    return true;
}

TEST_F(MonitorFormTest, ShowsTheTableOfTheMonitorModel) {
    EXPECT_EQ(form.windowTitle(), "Monitor");
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    ASSERT_EQ(List()->count(), 29);  // 28 fixed entries and the minor body
    EXPECT_EQ(List()->itemText(3), "Moon");
    // The role after Qt::UserRole carries the indentation flag of the entry.
    EXPECT_TRUE(List()->itemData(3, Qt::UserRole + 1).toBool());   // indented under the Earth
    EXPECT_FALSE(List()->itemData(2, Qt::UserRole + 1).toBool());  // the Earth itself
    EXPECT_EQ(List()->itemText(28), "Ceres");
    EXPECT_EQ(List()->maxVisibleItems(), 8);
    EXPECT_EQ(List()->currentText(), "Earth");

    TMonitorTable table;
    // The comparison table takes over the form's separator, because otherwise equal numbers could
    // differ in their decimal sign.
    table.DecimalSeparator = form.Table().DecimalSeparator;
    table.Refresh(engine);
    EXPECT_TRUE(SameRows(Shown(), table.Rows()));
}

TEST_F(MonitorFormTest, ColumnsHoldTheirTexts) {
    // One body each for the planet, Moon, satellite and minor body layouts, whose labels and
    // values differ in length.
    for (const char* name : {"Earth", "Moon", "Titan (S VI)", "Ceres"}) {
        form.Choose(name);
        for (int column = 0; column < 2; ++column) {
            // 200 and 87 are the least widths of the two columns; longer texts may widen them.
            EXPECT_GE(Rows()->columnWidth(column), column == 0 ? 200 : 87) << name;
            // QTableView makes sizeHintForColumn protected, while it is public in
            // QAbstractItemView, so the call goes through the base class.
            const QAbstractItemView& view = *Rows();
            EXPECT_GE(Rows()->columnWidth(column), view.sizeHintForColumn(column)) << name;
        }
        EXPECT_FALSE(Rows()->horizontalScrollBar()->isVisible()) << name;
    }
}

TEST_F(MonitorFormTest, TypingChoosesWithCompletionAndAnyCase) {
    struct TCase {
        const char* Typed;
        const char* Chosen;
        TMonitorLayout Layout;
    };
    const TCase cases[] = {
        {"mars", "Mars", TMonitorLayout::Planet},
        {"Gan", "Ganymede (J III)", TMonitorLayout::Satellite},  // completed inline
        {"moon", "Moon", TMonitorLayout::Moon},
        {"ceres", "Ceres", TMonitorLayout::MinorBody},
        {"Vulcan", "Earth", TMonitorLayout::Planet},  // no such entry
    };
    // The cases share one form and build on each other: "Vulcan" comes after "Ceres", so ending on
    // the Earth proves a real fallback and not an unchanged start.
    for (const auto& c : cases) {
        Type(c.Typed);
        EXPECT_EQ(form.ChosenText(), c.Chosen) << c.Typed;
        EXPECT_EQ(List()->currentText(), c.Chosen) << c.Typed;
        EXPECT_EQ(form.Table().Layout(), c.Layout) << c.Typed;
        EXPECT_TRUE(SameRows(Shown(), form.Table().Rows())) << c.Typed;
    }
}

TEST_F(MonitorFormTest, HeightFollowsTheLayoutAndShowsEveryRow) {
    // The row counts fall three times and then rise from 11 to 21, so the window has to shrink and
    // also grow again.
    const std::pair<const char*, int> cases[] = {
        {"Saturn", 21}, {"Ceres", 19}, {"Moon", 15}, {"Titan (S VI)", 11}, {"Jupiter", 21}};
    int previousHeight = 0;
    int previousRows = 0;
    for (const auto& [name, rows] : cases) {
        form.Choose(name);
        // Lets pending layout and resize events run before the sizes are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(Rows()->rowCount(), rows) << name;
        EXPECT_GE(Rows()->viewport()->height(), rows * TMonitorForm::RowHeight) << name;
        EXPECT_FALSE(Rows()->verticalScrollBar()->isVisible()) << name;
        if (previousRows != 0) {
            // Compares two truths: the window gets lower exactly when the rows get fewer.
            // Neighbouring cases never have equal counts, and the first has nothing to compare
            // with.
            EXPECT_EQ(form.height() < previousHeight, rows < previousRows) << name;
        }
        previousHeight = form.height();
        previousRows = rows;
    }
}

TEST_F(MonitorFormTest, MinorBodiesOnlyInsideTheirYears) {
    form.Choose("Ceres");
    // 2051 is outside the years of minor bodies and 1950 inside them. The entry returns with the
    // second refresh, but the earlier choice does not.
    engine.SetDate(Date(2051, 1, 1));
    form.Refresh(engine);
    EXPECT_EQ(List()->count(), 28);
    EXPECT_EQ(form.ChosenText(), "Earth");
    engine.SetDate(Date(1950, 1, 1));
    form.Refresh(engine);
    EXPECT_EQ(List()->count(), 29);
    EXPECT_EQ(form.ChosenText(), "Earth");  // the body fell back; a refresh keeps the text
}

TEST_F(MonitorFormTest, ShowAsksTheMainWindowToCentreAndZoom) {
    std::vector<TMonitorTable::TShowView> requested;
    QObject::connect(&form, &TMonitorForm::showRequested,
                     [&](const TMonitorTable::TShowView& view) { requested.push_back(view); });
    form.Choose("Titan (S VI)");
    QToolButton* show = form.findChild<QToolButton*>("SBShow");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->toolTip(), "show object");
    QTest::mouseClick(show, Qt::LeftButton);
    // One click must send one request. Its contents are compared with the view the table itself
    // offers, centred on Saturn, number 5.
    ASSERT_EQ(requested.size(), 1u);
    const auto view = requested.front();
    const auto expected = form.Table().ShowView();
    EXPECT_EQ(view.CenterObject, 5);
    EXPECT_EQ(view.DimPosition, expected->DimPosition);
    EXPECT_EQ(view.Dim, expected->Dim);
}

TEST_F(MonitorFormTest, ShowForASpacecraftWithoutAPositionSaysSoAndAsksForNoView) {
    // Its data end in 2001; the window shows 2003.
    const TSpacecraftFileData data = testing::ProbeSpacecraft();
    engine.SpacecraftsList.Add(std::make_unique<TSpacecraft>(data, "probe.spc", 0x808080));
    // The date does not change after the spacecraft is added, so the engine is told to recalculate
    // before the form reads it.
    engine.Recalculate();
    form.Refresh(engine);
    form.Choose("Probe");
    testing::TScriptedPrompter prompter;
    SetErrorPrompter(&prompter);
    int requested = 0;
    QObject::connect(&form, &TMonitorForm::showRequested, [&] { ++requested; });
    QTest::mouseClick(form.findChild<QToolButton*>("SBShow"), Qt::LeftButton);
    // The prompter is a local object registered outside the test, so it is taken out again before
    // it is destroyed.
    SetErrorPrompter(nullptr);
    EXPECT_EQ(requested, 0) << "the view stays as it is";
    EXPECT_EQ(prompter.Informed, std::vector<std::string>{"The spacecraft Probe has no position at this date."});
}

TEST_F(MonitorFormTest, HidingReleasesTheMainWindowsButton) {
    QSignalSpy hidden(&form, &TMonitorForm::hidden);
    form.close();  // the close box
    EXPECT_FALSE(form.isVisible());
    // Closing must count as a single hide, although it passes through both the close and the hide
    // handling.
    EXPECT_EQ(hidden.count(), 1);
    form.show();
    form.hide();
    EXPECT_EQ(hidden.count(), 2);
}

TEST_F(MonitorFormTest, StayOnTopKeepsTheWindowShown) {
    EXPECT_FALSE(form.StayOnTop());  // a normal window until the settings say otherwise
    form.SetStayOnTop(true);
    EXPECT_TRUE(form.StayOnTop());
    // Qt hides a window when its flags change, so the form has to show itself again after the
    // switch.
    EXPECT_TRUE(form.isVisible());
    form.hide();
    form.SetStayOnTop(false);
    EXPECT_FALSE(form.StayOnTop());
    // The same change on a hidden window must not bring it up.
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace kestrane
