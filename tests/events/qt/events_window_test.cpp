// The Events window: a search from the controls on its own thread, the
// sortable list, the double-click that sets the main window's date, "Save",
// "Cancel" and bad input in the status line.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "events/EventsCsv.h"
#include "events/qt/EventsForm.h"
#include "foundation/DatesAndTimes.h"

namespace kestrane {
namespace {

// Runs a real TEventsForm against a host made of small callbacks, and works it through its
// controls as a user would. GoogleTest builds a new fixture for each test, so ticks, dates and
// results do not carry over from one test to the next.
class EventsWindowTest : public ::testing::Test {
protected:
    EventsWindowTest() {
        TEventsHost host;
        // With no minor bodies from the host, the list holds just the form's own bodies.
        host.MinorBodies = [] { return std::vector<TEventBody>{}; };
        // Fixes today at 1 December 2022, from which the default span is derived.
        host.CurrentJD = [] { return DateRecToJD({1, 12, 2022}); };
        host.ShowDate = [this](Extended jd) { shown.push_back(jd); };
        // The host supplies the path directly, so a click on Save needs no file dialog.
        host.SaveFileName = [this] { return std::optional<std::string>(saveFile); };
        window = std::make_unique<TEventsForm>(std::move(host));
        window->show();
    }
    // Looks a control up by class and object name, so renaming one in the form breaks the tests
    // here. A miss is reported with its name and null is returned, because ASSERT_NE works only in
    // functions returning void.
    template <typename T>
    T* Child(const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Only these bodies and kinds ticked.
    void Choose(const std::vector<QString>& bodies, const std::vector<QString>& kinds) {
        // Items are matched by their displayed text, and the others are unticked, which clears the
        // defaults. A misspelt name ticks nothing and raises no error here.
        auto* list = Child<QListWidget>("LBBodies");
        for (int i = 0; i < list->count(); ++i) {
            const bool on = std::find(bodies.begin(), bodies.end(), list->item(i)->text()) != bodies.end();
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        for (const char* kind : {"sun", "elongation", "conjunction", "approach", "apsis", "node"}) {
            const QString name = QString::fromLatin1(kind);
            // The temporary byte array lives until the end of the full statement, so the pointer
            // stays valid during the lookup.
            Child<QCheckBox>(("CB" + name).toLatin1().constData())
                ->setChecked(std::find(kinds.begin(), kinds.end(), name) != kinds.end());
        }
    }
    // Puts the text in unchecked, as year/month/day, so that tests can also enter dates that do
    // not exist.
    void SetSpan(const char* from, const char* to) {
        Child<QLineEdit>("EFrom")->setText(QString::fromLatin1(from));
        Child<QLineEdit>("ETo")->setText(QString::fromLatin1(to));
    }
    // The search runs on another thread; waiting here lets the caller read the table and status
    // line straight after.
    void SearchAndWait() {
        QTest::mouseClick(Child<QPushButton>("SBSearch"), Qt::LeftButton);
        window->WaitForSearch();
    }

    std::unique_ptr<TEventsForm> window;
    std::vector<Extended> shown;
    std::string saveFile = (std::filesystem::temp_directory_path() / "kx_events_window_test.csv").string();
};

TEST_F(EventsWindowTest, DefaultsAreThePlanetsAllKindsAndTenYearsFromTheMainWindowsDate) {
    EXPECT_EQ(Child<QLineEdit>("EFrom")->text(), "2022/12/1");
    EXPECT_EQ(Child<QLineEdit>("ETo")->text(), "2032/12/1");
    std::string problem;
    const auto request = window->Request(problem);
    ASSERT_TRUE(request) << problem;
    EXPECT_EQ(request->Bodies.size(), 9u);  // Mercury .. Pluto and the Earth; not the Moon
    EXPECT_EQ(request->Groups.size(), 6u);
    // Before the first search there is nothing to cancel and nothing to save.
    EXPECT_FALSE(Child<QPushButton>("SBCancel")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("SBSave")->isEnabled());
    EXPECT_EQ(Child<QPushButton>("SBSearch")->accessibleName(), "Search");
}

TEST_F(EventsWindowTest, SearchListsSortsShowsAndSaves) {
    Choose({"Mars", "Earth"}, {"sun", "apsis"});
    // This span holds just two matching events: the opposition of Mars on 8 December and the
    // Earth's perihelion in early January.
    SetSpan("2022/12/1", "2023/1/10");
    SearchAndWait();
    auto* table = Child<QTableWidget>("GEvents");
    // Stops the test on a wrong count, since the cells of both rows are read next.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), "opposition");
    EXPECT_EQ(table->item(0, 2)->text(), "Mars & Sun");
    EXPECT_TRUE(table->item(0, 0)->text().startsWith("2022-12-08 05:34"));
    EXPECT_EQ(table->item(1, 1)->text(), "perihelion");
    EXPECT_EQ(Child<QProgressBar>("PBSearch")->value(), Child<QProgressBar>("PBSearch")->maximum());
    EXPECT_EQ(Child<QLabel>("LStatus")->text(), "2 events.");

    // Sorted by value (descending): the opposition's 177.7 degrees above the perihelion's 0.98 AU.
    table->sortByColumn(3, Qt::AscendingOrder);
    // Ascending order puts 0.98 before 177.7, so the rows swap and the opposition is now in row 1,
    // the row double-clicked below.
    EXPECT_EQ(table->item(0, 1)->text(), "perihelion");

    // A double-click sets the main window to the event's date.
    const QRect cell = table->visualItemRect(table->item(1, 0));
    // Mouse events go to the viewport, whose coordinates visualItemRect uses. The plain click
    // comes first because an item view accepts a double-click only on an item already pressed.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // Exactly one date shows that the plain click did not set the main window too.
    ASSERT_EQ(shown.size(), 1u);
    // The date must follow the event to its sorted row, not the row's old position. The first 16
    // characters are the date to the minute.
    EXPECT_EQ(EventDateText(shown[0]).substr(0, 16), "2022-12-08 05:34");

    QTest::mouseClick(Child<QPushButton>("SBSave"), Qt::LeftButton);
    std::ifstream file(saveFile);
    std::stringstream saved;
    saved << file.rdbuf();
    std::ostringstream expected;
    // The same writer makes the expected text, so this checks which events are saved and in what
    // order, not the CSV format.
    WriteEventsCsv(window->Events(), expected);
    EXPECT_EQ(saved.str(), expected.str());
    std::filesystem::remove(saveFile);
}

TEST_F(EventsWindowTest, BadInputIsSaidInTheStatusLine) {
    struct TCase {
        const char* From;
        const char* To;
        const char* Words;
    };
    const TCase cases[] = {
        {"2023/1/1", "2022/1/1", "before its start"},
        {"2023/1/1", "2023/1/1", "empty"},
        {"2023/x/1", "2024/1/1", "start is not a date"},
        {"2020/13/1", "2024/1/1", "start is not a date (year/month/day): month 13 does not exist"},
        {"2020/1/1", "2023/2/29", "end is not a date (year/month/day): day 29 does not exist"},
        {"2990/1/1", "3050/1/1", "AD 3000"},
    };
    // One window serves all the cases, so each message must replace the one before it.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Words);
        SetSpan(c.From, c.To);
        SearchAndWait();
        EXPECT_TRUE(Child<QLabel>("LStatus")->text().contains(QString::fromLatin1(c.Words)))
            << Child<QLabel>("LStatus")->text().toStdString();
        EXPECT_FALSE(window->Searching());
    }
    // A good span and one ticked kind leave the missing bodies as the only problem.
    SetSpan("2023/1/1", "2024/1/1");
    Choose({}, {"sun"});
    SearchAndWait();
    EXPECT_TRUE(Child<QLabel>("LStatus")->text().contains("at least one body"));
}

TEST_F(EventsWindowTest, CancelStopsTheSearchAndKeepsTheWindowResponsive) {
    // Two centuries with the default bodies and kinds keep the search busy long enough for the
    // checks and the click on Cancel; a short span could finish first.
    SetSpan("1900/1/1", "2100/1/1");
    QTest::mouseClick(Child<QPushButton>("SBSearch"), Qt::LeftButton);
    // The search runs on its own thread: the window's thread is free to take the click.
    EXPECT_TRUE(window->Searching());
    EXPECT_FALSE(Child<QPushButton>("SBSearch")->isEnabled());
    QTest::mouseClick(Child<QPushButton>("SBCancel"), Qt::LeftButton);
    // The status and buttons are read only after the search has ended, not right after the click.
    window->WaitForSearch();
    EXPECT_FALSE(window->Searching());
    EXPECT_EQ(Child<QLabel>("LStatus")->text(), "Search cancelled.");
    // Events found before the cancel are not listed.
    EXPECT_EQ(Child<QTableWidget>("GEvents")->rowCount(), 0);
    EXPECT_TRUE(Child<QPushButton>("SBSearch")->isEnabled());
}

}  // namespace
}  // namespace kestrane
