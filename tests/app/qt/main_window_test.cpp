// The main window on the offscreen platform, driven with Qt Test's events:
// shortcuts, pages, the zoom scale, the Time page and animation on timers
// fired by hand, documents (command line, drop, Open with the conversion
// question), the minor-body gate and message, the square paint area, and the
// start and exit in a temporary program folder.

#include "app/qt/MainWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/TimeSteps.h"
#include "app/ViewControls.h"
#include "app/qt/Controls.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PaintArea.h"
#include "events/EventsCsv.h"
#include "events/qt/EventsForm.h"
#include "foundation/FileBytes.h"
#include "foundation/IniFile.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/qt/ActiveMainWindow.h"
#include "tests/app/qt/ScriptedDialogs.h"
#include "tests/app/qt/SmallCatalogue.h"
#include "tests/support/CalendarDate.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

using testing::Date;
using testing::DocumentOf;
using testing::MakeDefaultCatalogue;
using testing::TManualTimer;
using testing::TSceneValues;
using testing::TScriptedDialogs;
using testing::TScriptedPrompter;
using testing::TTempFolder;

// A scene of the fixtures in manual time mode.
TSceneValues Scene() {
    // The fixtures' values with just the clock mode changed. Tests compare the window's date with
    // Scene().JD, which holds only while the date comes from the document and not from the running
    // clock.
    TSceneValues values;
    values.Window.RealTime = false;
    return values;
}

// Runs a whole main window against replaceable surroundings: temporary folders for the program and
// the user, scripted answers instead of dialogs, timers fired by hand and a clock set by the test.
// The folders live as long as the test, not the window, so a second Open() in one test finds the
// settings, scenes and last.sky that the first window left behind.
class MainWindowTest : public ::testing::Test {
protected:
    // The prompter is installed globally, not for this object, so TearDown() has to take it back
    // before the fixture's member is destroyed.
    void SetUp() override {
        SetErrorPrompter(&prompter);
        // The table the settings name by default, beside the program.
        MakeDefaultCatalogue(program.Path.string());
    }
    void TearDown() override {
        // The window goes first: it was given plain pointers to the prompter and the dialogs, and
        // anything it reports while it is being destroyed still needs a prompter in place. Only
        // then is the global pointer cleared.
        window.reset();
        SetErrorPrompter(nullptr);
    }

    // A window over the temporary program folder, shown and active.
    TMainWindow& Open(std::vector<std::string> args = {}) {
        // Prompter and Dialogs stay members of the fixture and are only lent to the window; the
        // two timers are handed over to it.
        TWindowServices services(TProgramFolders(program.Prefix(), user.Prefix(), true));
        services.Prompter = &prompter;
        services.Dialogs = &dialogs;
        auto animationTimer = std::make_unique<TManualTimer>();
        auto realTimeTimer = std::make_unique<TManualTimer>();
        // The plain pointers are taken before the moves below empty the unique_ptrs. The window
        // side owns the timers from then on, so `animation` and `realTime` are good only while
        // that window lives, and each Open() sets them anew.
        animation = animationTimer.get();
        realTime = realTimeTimer.get();
        services.AnimationTimer = std::move(animationTimer);
        services.RealTimeTimer = std::move(realTimeTimer);
        // Reads the member at each call rather than copying it now, so a test that assigns to
        // `clock` changes the time for a window that is already open.
        services.Now = [this] { return clock; };
        return testing::OpenActiveMainWindow(window, std::move(services), args);
    }

    // Searches all descendants by object name and type, so Find<QWidget> accepts a control of
    // whatever class. A missing control is recorded as a failure but does not stop the test, since
    // gtest's ASSERT macros cannot be used in a function that returns a value; the caller then
    // holds a null pointer.
    template <typename T>
    T* Find(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A key as the keyboard sends it, through the window system: shortcuts first.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The event goes to the window handle, not to a widget, because only keys that pass
        // through the window system are matched against the shortcuts. Without one, the key
        // reaches the widget that has the focus.
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    // A click as the user makes it: the control scrolled into view on its page first.
    void Click(const char* name) {
        // Walks from the button up through its parents and scrolls each scroll area on the way.
        // The walk does not select a tab page; a test that needs another page does so itself. The
        // click lands at most 8 pixels from the left edge: a button 10 pixels wide is hit at 5, a
        // check box 200 wide at 8.
        QAbstractButton* button = Find<QAbstractButton>(name);
        for (QWidget* w = button; w != nullptr; w = w->parentWidget()) {
            if (auto* page = qobject_cast<QScrollArea*>(w)) page->ensureWidgetVisible(button);
        }
        // On the box or the text's start: a check box in a wide column takes no click beyond its text.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          QPoint(std::min(8, button->width() / 2), button->height() / 2));
    }
    // Types into an entry and presses Enter.
    void Enter(const char* name, const QString& text) {
        // The focus comes before the selection, because entering the date field rewrites its text;
        // a selection made earlier would be lost and the typed characters would not replace the
        // old ones. Return then commits the text.
        QLineEdit* entry = Find<QLineEdit>(name);
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // Looks for an entry first and without complaint, then for a label through Find(). A name that
    // fits neither is therefore reported once, by the second lookup.
    QString Text(const char* name) {
        if (auto* entry = window->findChild<QLineEdit*>(QString::fromLatin1(name))) return entry->text();
        return Find<QLabel>(name)->text();
    }
    // Two separate commits: after the first the window shows the new date with the old time, and
    // only after the second the wanted moment.
    void ShowDate(const char* date, const char* time) {
        Enter("EDate", QString::fromLatin1(date));
        Enter("ETime", QString::fromLatin1(time));
    }
    // Asks the present window at each call, so the accessors follow a second Open(). A reference
    // kept from before it would belong to the earlier window.
    const TSolarSystem& Engine() { return window->Hub().Engine(); }
    TMainWindowState& State() { return window->Hub().State(); }
    // Writes into the program folder and returns the full path, the same string that
    // State().DocumentName() gives after the file has been opened or dropped. Passing V16 produces
    // a document that raises the conversion question.
    std::string WriteScene(const std::string& name, const TSceneValues& values,
                           TDocumentVersion version = TDocumentVersion::V17) {
        const std::string file = program.File(name);
        WriteFileAtomically(file, DocumentOf(values, version));
        return file;
    }
    // A drop offering `actions`; returns the action the window answered with,
    // none when it refused the drop.
    std::optional<Qt::DropAction> Drop(const std::string& file, Qt::DropActions actions = Qt::CopyAction,
                                       QEvent::Type type = QEvent::Drop) {
        // A drop event only points to its data and does not own it. `data` is declared before
        // `event` so that it is destroyed after it.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ToQString(file))});
        std::unique_ptr<QDropEvent> event;
        // Entering and dropping are different event classes; the window can tell whether it may
        // accept a drag or must load the file only from the right one.
        if (type == QEvent::DragEnter) {
            event = std::make_unique<QDragEnterEvent>(QPoint(20, 20), actions, &data, Qt::LeftButton, Qt::NoModifier);
        } else {
            event = std::make_unique<QDropEvent>(QPointF(20, 20), actions, &data, Qt::LeftButton, Qt::NoModifier);
        }
        // Starts from "refused", so an accepted event afterwards can only be the window's own
        // decision.
        event->ignore();
        // Straight to the window: without a drag in progress the application
        // would not deliver a drop.
        static_cast<QObject*>(window.get())->event(event.get());
        // The action of an event nobody accepted says nothing, so a refusal is returned as no
        // value at all. An accepted offer of copy and move, for example, comes back as copy.
        if (!event->isAccepted()) return std::nullopt;
        return event->dropAction();
    }
    void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
        // The pixel delta is left empty and the turn given as an angle, as an ordinary mouse does:
        // 120 is one notch away from the user, -120 one towards them. The event goes straight to
        // `target`; if that ignores it, Qt passes it on to the parents.
        QWheelEvent wheel(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    TTempFolder program{"program"};
    TTempFolder user{"user"};
    TScriptedPrompter prompter;
    TScriptedDialogs dialogs;
    // Null until Open() fills them, and not owned here.
    TManualTimer* animation = nullptr;
    TManualTimer* realTime = nullptr;
    // The time the window takes for "now". It stands still until a test assigns a new one.
    TDateRec clock = Date(2010, 6, 1, 12, 30);
    // Declared last so that it is destroyed first, before the dialogs, the prompter and the
    // folders it works with.
    std::unique_ptr<TMainWindow> window;
};

// --- the window and its pages -----------------------------------------------

TEST_F(MainWindowTest, EveryControlHasItsNameAndAnAccessibleName) {
    Open();
    // Object names are what the tests, through Find(), hold on to. Renaming a control in the
    // window means changing it here as well.
    for (const char* name : {"PaintBox",
                             "ControlPanel",
                             "ToolBar",
                             "TBOpen",
                             "TBSave",
                             "TBPrint",
                             "TBSaveAsBitmap",
                             "TBEvents",
                             "TBAbout",
                             "TBExit",
                             "PageControl",
                             "TSTime",
                             "TSView",
                             "TSObjects",
                             "ETimeValue",
                             "SBSidYears",
                             "SBDays",
                             "SBHours",
                             "SBMinutes",
                             "LTimeStep",
                             "SBDateUpDown",
                             "EDate",
                             "SBNow",
                             "ETime",
                             "SBZero",
                             "SBRealTime",
                             "JDLabel",
                             "SBStartAnimate",
                             "SBStopAnimate",
                             "SBPauseAnimate",
                             "SBInvert",
                             "RBNone",
                             "RBRectangular",
                             "RBRadial",
                             "ShpGrid",
                             "RBXY",
                             "RBXZ",
                             "RBZY",
                             "RB3D",
                             "CBShowNames",
                             "CBShowOrbits",
                             "CBShowAxes",
                             "CBShowRotation",
                             "CBShowPerpendiculars",
                             "CBShowApsides",
                             "CBShowLinesOfNodes",
                             "CBShowDirections",
                             "ShpAxes",
                             "ShpPerpendiculars",
                             "SBLines",
                             "ShpBackground",
                             "CBCenterObject",
                             "TBDim",
                             "TBRotX",
                             "TBRotZ",
                             "SBDescription",
                             "CBDescriptionStayOnTop",
                             "SBMonitor",
                             "CBMonitorStayOnTop",
                             "CBDimOldElements",
                             "SEOldElementsYears",
                             "CBSun",
                             "ShSun",
                             "CBMercury",
                             "CBVenus",
                             "CBEarth",
                             "CBMars",
                             "CBJupiter",
                             "CBSaturn",
                             "CBUranus",
                             "CBNeptune",
                             "CBPluto",
                             "SHMercury",
                             "ShVenus",
                             "SHEarth",
                             "SHMars",
                             "SHJupiter",
                             "ShSaturn",
                             "ShUranus",
                             "ShNeptune",
                             "ShPluto",
                             "CBSatellites",
                             "ShSatellites",
                             "SBShowSatellites",
                             "CBSpacecrafts",
                             "ShSpacecrafts",
                             "SBShowSpacecrafts",
                             "SBSelAll",
                             "SBDeselAll",
                             "GBOtherObjects",
                             "LBObjects",
                             "SBAdd",
                             "SBRemove",
                             "SBClear",
                             "SBDataFile",
                             "SBShowAllObjects",
                             "ShAsteroids"}) {
        QWidget* control = Find<QWidget>(name);
        // Find() has already recorded the missing control; going on lets one run report every name
        // that is wrong.
        if (control == nullptr) continue;
        // Pages, the panel, the tool bar and two plain labels are let off the accessible name, but
        // must still exist. The prefix "TS" covers the three pages and, being case-sensitive, none
        // of the other names in the list.
        const bool container = QString::fromLatin1(name).startsWith(QStringLiteral("TS")) ||
                               std::string_view(name) == "ControlPanel" || std::string_view(name) == "PageControl" ||
                               std::string_view(name) == "ToolBar" || std::string_view(name) == "LTimeStep" ||
                               std::string_view(name) == "JDLabel";
        if (!container) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
        }
    }
    EXPECT_EQ(Find<QWidget>("SBShowSatellites")->accessibleName(), QStringLiteral("Show satellites"));
    EXPECT_EQ(Find<QWidget>("SBNow")->accessibleName(), QStringLiteral("N"));
    EXPECT_EQ(Find<QWidget>("SBStartAnimate")->accessibleName(), QStringLiteral("start"));
    EXPECT_GE(Find<QWidget>("ControlPanel")->width(), ControlPanelWidth);
    // A separator has an empty text, which is why the expected list has "" before the last entry.
    // Order and mnemonics (the & signs) count in the comparison.
    QStringList menu;
    for (const QAction* action : Find<QMenu>("PopupMenu")->actions()) menu << action->text();
    EXPECT_EQ(menu, (QStringList{"&Open file", "&Save file", "&Print", "Save &as bitmap", "Save a&nimation...",
                                 "T&racks...", "Load &template file", "", "A&bout"}));
    // The scripted dialogs count the call instead of opening a box that would block the test.
    Find<QAction>("ActAbout")->trigger();
    EXPECT_EQ(dialogs.Abouts, 1);
    // Without a document the caption ends in "Untitled" and carries no star: a fresh start is not
    // a changed scene.
    EXPECT_EQ(window->windowTitle(), ToQString(State().Caption() + " - Untitled"));
}

TEST_F(MainWindowTest, CtrlEOpensTheEventsWindowWhoseDoubleClickSetsTheDate) {
    Open();
    Key(Qt::Key_E, Qt::ControlModifier);
    auto* events = Find<TEventsForm>("EventsForm");
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->isVisible());
    // The search starts from the date the main window shows. The expected text is built from plain
    // numbers, so the month and day have no leading zero here, unlike in the EDate field.
    const TDateRec shown = State().CurrentDate();
    EXPECT_EQ(events->findChild<QLineEdit*>("EFrom")->text(),
              QStringLiteral("%1/%2/%3").arg(shown.Year).arg(shown.Month).arg(shown.Day));
    events->findChild<QLineEdit*>("EFrom")->setText("2010/6/1");
    events->findChild<QLineEdit*>("ETo")->setText("2010/9/1");
    // With these kinds switched off, they cannot put an event of their own ahead of the one the
    // test expects in the first row.
    for (const char* kind : {"CBelongation", "CBconjunction", "CBapproach", "CBapsis", "CBnode"})
        events->findChild<QCheckBox*>(kind)->setChecked(false);
    QTest::mouseClick(events->findChild<QPushButton*>("SBSearch"), Qt::LeftButton);
    // The table is filled only when the search has finished; reading its rows before that would
    // depend on timing.
    events->WaitForSearch();
    // The first event of the summer of 2010: the conjunction of Mercury with the Sun.
    auto* table = events->findChild<QTableWidget*>("GEvents");
    ASSERT_GT(table->rowCount(), 0) << events->findChild<QLabel*>("LStatus")->text().toStdString();
    // An item view receives its mouse events in the viewport, and visualItemRect() gives viewport
    // coordinates, so the two clicks are sent there and not to the table.
    const QRect cell = table->visualItemRect(table->item(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // Only the first 13 characters of the two date texts are compared; differences further to the
    // right do not count.
    EXPECT_EQ(ToQString(EventDateText(DateRecToJD(State().CurrentDate()))).left(13),
              table->item(0, 0)->text().left(13));
}

TEST_F(MainWindowTest, RotationShortcutsWorkOnlyInThe3DView) {
    Open();
    // One slider position is one degree here: 45 on the slider is 45 in the engine.
    Find<QSlider>("TBRotX")->setValue(45);
    EXPECT_NEAR(Engine().RotX(), 45, 1e-9);
    Click("RBXY");
    // The plane views and the 3D view are opposites: in a plane the rotation controls are hidden
    // and the radial grid can be chosen, in 3D the reverse. The shortcut has to follow the same
    // rule, so Ctrl+Up leaves the angle at 45.
    EXPECT_FALSE(Find<QGroupBox>("GBRotate")->isVisible());
    EXPECT_TRUE(Find<QWidget>("RBRadial")->isEnabled());
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(Engine().RotX(), 45, 1e-9);

    Click("RB3D");
    EXPECT_TRUE(Find<QGroupBox>("GBRotate")->isVisible());
    EXPECT_FALSE(Find<QWidget>("RBRadial")->isEnabled());
    // The same key now counts: 45 + 1 = 46, in the engine and on the slider alike.
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(Engine().RotX(), 46, 1e-9);
    EXPECT_EQ(Find<QSlider>("TBRotX")->value(), 46);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Find<QSlider>("TBRotZ")->value(), RotPosition(Engine().RotZ()));
    // 180 is the upper end of the X rotation. The key must stop there and neither go past it nor
    // wrap round.
    Find<QSlider>("TBRotX")->setValue(180);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(Engine().RotX(), 180, 1e-9);
}

TEST_F(MainWindowTest, ShiftTabCyclesThePages) {
    Open();
    auto* pages = Find<QTabWidget>("PageControl");
    // Starting on the last page makes the first key press wrap round: 2, 0, 1, 2. Qt delivers
    // Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    pages->setCurrentIndex(2);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 2);
}

TEST_F(MainWindowTest, TheZoomScaleShowsDimAndTheKeysStopAtItsEnds) {
    TSceneValues scene = Scene();
    // Dim 2 belongs to position 97, and position 98 to about 2.063: a higher position means a
    // larger Dim, a wider view.
    scene.Dim = 2.0L;
    Open({WriteScene("dim2.sky", scene)});
    auto* dim = Find<QSlider>("TBDim");
    EXPECT_EQ(dim->value(), 97);
    // The comparison is exact on purpose. If placing the slider sent its rounded position back to
    // the engine, a document would be altered merely by being opened.
    EXPECT_EQ(Engine().Dim(), 2.0L);  // showing the position does not move Dim
    dim->setValue(98);
    EXPECT_NEAR(Engine().Dim(), 2.063, 1e-3);

    // The focus is on the slider itself, the place where its own key handling could compete with
    // the zoom keys. Plus zooms in and so lowers the position.
    dim->setFocus();
    Key(Qt::Key_Plus);
    EXPECT_EQ(dim->value(), 97);
    Key(Qt::Key_Minus);
    EXPECT_EQ(dim->value(), 98);
    // Position 1 is the near end and 150 the far end. At either one a further key press changes
    // neither the slider nor Dim.
    dim->setValue(1);
    const Extended smallest = Engine().Dim();
    Key(Qt::Key_Plus);
    EXPECT_EQ(dim->value(), 1);
    EXPECT_EQ(Engine().Dim(), smallest);
    dim->setValue(150);
    Key(Qt::Key_Minus);
    EXPECT_EQ(dim->value(), 150);
    // Alt+Up zooms in and Alt+Down out, the same single step as plus and minus.
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(dim->value(), 149);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(dim->value(), 150);
}

TEST_F(MainWindowTest, TheWheelZoomsOverThePictureOrWithCtrlAndScrollsThePagesElsewhere) {
    Open();
    auto* dim = Find<QSlider>("TBDim");
    // From 97, a notch forward with Ctrl gives 96, a notch back over the slider with Ctrl 97
    // again, and a notch back over the picture without Ctrl 98.
    dim->setValue(97);
    Wheel(&window->PaintArea(), 120, Qt::ControlModifier);
    EXPECT_EQ(dim->value(), 96);
    Wheel(dim, -120, Qt::ControlModifier);
    EXPECT_EQ(dim->value(), 97);
    Wheel(&window->PaintArea(), -120, Qt::NoModifier);
    EXPECT_EQ(dim->value(), 98);
    // Over the slider itself the wheel alone would move it; here it scrolls the page.
    window->resize(window->width(), window->minimumHeight());
    auto* page = Find<QScrollArea>("TSView");
    // The page gets a scroll range only once the smaller window has been laid out, which takes a
    // turn of the event loop. Without a range the wheel could not move the page and the last check
    // would say nothing.
    QTRY_VERIFY(page->verticalScrollBar()->maximum() > 0);
    page->verticalScrollBar()->setValue(0);
    Wheel(dim, -120, Qt::NoModifier);
    EXPECT_EQ(dim->value(), 98);
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
}

TEST_F(MainWindowTest, TheCentreListAndTheShowSwitches) {
    Open();
    auto* center = Find<QComboBox>("CBCenterObject");
    // Emits the signal a user's choice would send; setCurrentIndex() does not emit activated().
    // List position and engine number differ: the Earth is entry 3 in the list but body 0 in the
    // engine, where body 3 is Mars.
    center->activated(3);  // "Earth"
    EXPECT_EQ(Engine().CenterObject(), 0);
    center->activated(0);  // "Sun"
    EXPECT_EQ(Engine().CenterObject(), SunCenter);

    Click("CBShowApsides");
    EXPECT_TRUE(Engine().ShowApsides);
    // The object switches are on the third page, so it is brought to the front before they are
    // clicked.
    Find<QTabWidget>("PageControl")->setCurrentIndex(2);
    // The satellites and Mars are visible at the start, so a single click on each switches it off.
    // That gives "select all" something to restore.
    Click("CBSatellites");
    EXPECT_FALSE(Engine().ShowSatellites);
    Click("CBMars");
    EXPECT_FALSE(Engine().Planet(3)->Visible);
    Click("SBSelAll");
    EXPECT_TRUE(Engine().Planet(3)->Visible && Engine().ShowSatellites);
    EXPECT_TRUE(Find<QCheckBox>("CBMars")->isChecked());
    Click("SBDeselAll");
    EXPECT_FALSE(Find<QCheckBox>("CBSatellites")->isChecked());
    EXPECT_FALSE(Engine().ShowSpacecrafts);
}

TEST_F(MainWindowTest, ColourSwatchesAskForAColourAndTakeIt) {
    Open();
    // One answer for each dialog, used up in the order of the clicks: a colour for the grid, a
    // cancel for Mars, a colour for the minor bodies.
    dialogs.Colors = {0x123456, std::nullopt, 0x00AA00};
    QTest::mouseClick(Find<TColorSwatch>("ShpGrid"), Qt::LeftButton);
    // The dialog opens on the colour the swatch has now, here the grid's starting colour.
    EXPECT_EQ(dialogs.ColorPresets.back(), 0x505050);
    EXPECT_EQ(Engine().GridColor, 0x123456);
    EXPECT_EQ(Find<TColorSwatch>("ShpGrid")->Color(), 0x123456);
    QTest::mouseClick(Find<TColorSwatch>("SHMars"), Qt::LeftButton);  // cancelled
    EXPECT_EQ(Engine().Planet(3)->Color, DefaultObjectColor(3));
    QTest::mouseClick(Find<TColorSwatch>("ShAsteroids"), Qt::LeftButton);
    // The minor bodies share one colour slot, so their swatch is checked against that slot and not
    // against a single body.
    EXPECT_EQ(Engine().GetObjectColor(MinorBodyColorSlot), 0x00AA00);
    EXPECT_EQ(Find<TColorSwatch>("ShAsteroids")->Color(), 0x00AA00);
}

// --- the Time page and animation --------------------------------------------

TEST_F(MainWindowTest, TheArrowsStepAndZeroGoesToMidnight) {
    Open();
    // The number is typed first and the unit pressed after it; together they make the step of one
    // day.
    Enter("ETimeValue", QStringLiteral("1"));
    Click("SBDays");
    ShowDate("2003/1/5", "9:05");
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));
    QTest::mouseClick(Find<TSpinButton>("SBDateUpDown")->UpArrow(), Qt::LeftButton);
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/06"));
    EXPECT_EQ(Text("ETime"), QStringLiteral("09:05"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Kestrane   2003 January 6   09:05 UT - ")));
    // Midnight at the start of 2003 January 6 is JD 2452645.5. 09:05 is 545 of the day's 1440
    // minutes, 0.378 of a day, which gives 2452645.878.
    EXPECT_EQ(Text("JDLabel"), QStringLiteral("JD 2452645.878"));
    QTest::mouseClick(Find<TSpinButton>("SBDateUpDown")->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));

    // Half an hour is a valid step: 09:05 becomes 09:35 with one press of the upper arrow.
    Enter("ETimeValue", QStringLiteral("0.5"));
    Click("SBHours");
    EXPECT_EQ(Text("LTimeStep"), QStringLiteral("0.5 hour(s)"));
    QTest::mouseClick(Find<TSpinButton>("SBDateUpDown")->UpArrow(), Qt::LeftButton);
    EXPECT_EQ(Text("ETime"), QStringLiteral("09:35"));

    // Zero resets the time only; the date stays on the 5th.
    Click("SBZero");
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));
    EXPECT_EQ(Text("ETime"), QStringLiteral("00:00"));

    // Entering the date field shows the current date, whatever was left in it.
    Find<QLineEdit>("ETime")->setFocus();
    // The focus is on ETime at this moment. Had EDate kept it, the setFocus() that follows would
    // cause no focus-in event and the unfinished "2003/0" would remain.
    Find<QLineEdit>("EDate")->setText(QStringLiteral("2003/0"));
    Find<QLineEdit>("EDate")->setFocus();
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));
    // A text that is no date is refused silently and the field shows the date again.
    Enter("EDate", QStringLiteral("abc"));
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));
    Enter("ETimeValue", QStringLiteral("abc"));
    // A refused step leaves the last good one, 0.5, in force.
    EXPECT_EQ(Text("ETimeValue"), QStringLiteral("0.5"));
    EXPECT_TRUE(prompter.Informed.empty());
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(MainWindowTest, PressingTheUnitThatIsDownTakesTheTypedStep) {
    Open();
    Click("SBDays");
    QLineEdit* step = Find<QLineEdit>("ETimeValue");
    // Typed without Enter, so the step 2 is still only text in the field when the button is
    // pressed.
    step->selectAll();
    QTest::keyClicks(step, QStringLiteral("2"));
    // The day unit is already down, and pressing it brings no new unit. The press must still read
    // the field, or the step would remain the old one.
    Click("SBDays");
    EXPECT_EQ(Text("LTimeStep"), QStringLiteral("2 day(s)"));
    EXPECT_EQ(State().TimeUnit(), DayUnit);
}

TEST_F(MainWindowTest, RealTimeFollowsTheClockUntilNowIsPressed) {
    Open();
    ShowDate("2003/1/5", "9:05");
    Click("SBRealTime");
    EXPECT_TRUE(realTime->Active());
    // The first reading of the clock comes with the switch itself, before a tick has been fired.
    EXPECT_EQ(Text("EDate"), QStringLiteral("2010/06/01"));
    // Changing the clock alone does nothing; the window looks at it when the timer fires.
    clock = Date(2010, 6, 1, 12, 31);
    realTime->Fire();
    EXPECT_EQ(Text("ETime"), QStringLiteral("12:31"));
    // No tick is fired after this change, so 12:45 can appear only because "Now" reads the clock
    // for itself. It also ends real time and stops the timer.
    clock = Date(2010, 6, 1, 12, 45);
    Click("SBNow");
    EXPECT_FALSE(Find<QToolButton>("SBRealTime")->isChecked());
    EXPECT_FALSE(realTime->Active());
    EXPECT_EQ(Text("ETime"), QStringLiteral("12:45"));
}

TEST_F(MainWindowTest, TheAnimationStartsAtMidnightWaitsForEachFrameAndStopReturns) {
    Open();
    Enter("ETimeValue", QStringLiteral("1"));
    Click("SBDays");
    // A time other than midnight is chosen so that both effects can be seen: the start drops 09:05
    // to 00:00, and the stop brings it back.
    ShowDate("2003/1/5", "9:05");
    Click("SBStartAnimate");
    EXPECT_FALSE(Find<QWidget>("SBStartAnimate")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("SBStartAnimate")->isChecked());
    EXPECT_TRUE(Find<QWidget>("SBStopAnimate")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("SBPauseAnimate")->isEnabled());
    EXPECT_TRUE(animation->Active());
    EXPECT_EQ(animation->IntervalMs, 200);

    // The animation started from January 5, 00:00, and one step of a day leads to January 6,
    // 00:00. If the tick does not come, the checks after it mean nothing, hence ASSERT.
    ASSERT_TRUE(animation->Fire());
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/06"));
    EXPECT_EQ(Text("ETime"), QStringLiteral("00:00"));
    // The next tick is armed when the picture of this one has been painted.
    EXPECT_FALSE(animation->Active());
    // QTRY runs the event loop, in which the picture is painted and the timer armed again. Firing
    // before that would find an idle timer.
    QTRY_VERIFY(animation->Active());

    // Inverting turns the step round without restarting: from January 6 the next tick goes back to
    // January 5.
    Click("SBInvert");
    ASSERT_TRUE(animation->Fire());
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));
    QTRY_VERIFY(animation->Active());
    // The same button pauses and resumes; the timer's state shows which of the two happened.
    Click("SBPauseAnimate");
    EXPECT_FALSE(animation->Active());
    Click("SBPauseAnimate");
    EXPECT_TRUE(animation->Active());

    Click("SBStopAnimate");
    EXPECT_FALSE(animation->Active());
    // The inverted tick had already led back to January 5, so it is the time of 09:05 that proves
    // the return to the starting moment.
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));
    EXPECT_EQ(Text("ETime"), QStringLiteral("09:05"));
    EXPECT_TRUE(Find<QWidget>("SBStartAnimate")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("SBStartAnimate")->isChecked());
    // Invert belongs to a running animation: stopping releases and disables it, so the next run
    // goes forward again.
    EXPECT_FALSE(Find<QWidget>("SBInvert")->isEnabled());
    EXPECT_FALSE(Find<QToolButton>("SBInvert")->isChecked());
}

TEST_F(MainWindowTest, ADocumentWithTheTropicalYearUnitLeavesTheUnitButtonsAsTheyWere) {
    TSceneValues scene = Scene();
    // A unit that a document can carry but that has no button of its own on the Time page.
    scene.Window.TimeUnit = 10;
    scene.Window.TimeStep = 2;
    Open();
    Click("SBHours");
    dialogs.FileNames = {WriteScene("tropical.sky", scene)};
    // The unit changed the scene: Open asks first.
    prompter.ChooseNext(TSaveChoice::Discard);
    Find<QAction>("ActOpen")->trigger();
    EXPECT_EQ(Text("LTimeStep"), QStringLiteral("2 trop. year(s)"));
    EXPECT_EQ(Text("ETimeValue"), QStringLiteral("2"));
    // The button shows the last unit pressed, not the one in force: the label already says
    // tropical years while "hours" is still down.
    EXPECT_TRUE(Find<QToolButton>("SBHours")->isChecked());
    // Pressing a unit combines it with the number in the field, so the document's step of 2
    // becomes 2 days.
    Click("SBDays");
    EXPECT_EQ(Text("LTimeStep"), QStringLiteral("2 day(s)"));
}

// --- minor bodies -----------------------------------------------------------

TEST_F(MainWindowTest, LeavingTheMinorBodyYearsDisablesTheirGroupAndNamesThemOnce) {
    Open({WriteScene("bodies.sky", Scene())});
    auto* group = Find<QGroupBox>("GBOtherObjects");
    // The title carries the number of minor bodies in the scene, two in the fixtures' document.
    EXPECT_EQ(group->title(), QStringLiteral("&Other objects (2)"));
    // The last day on which the minor bodies are available. One step of a day leads to 2051
    // January 1, where their group is disabled.
    ShowDate("2050/12/31", "12:00");
    EXPECT_TRUE(group->isEnabled());
    Enter("ETimeValue", QStringLiteral("1"));
    Click("SBDays");
    QTest::mouseClick(Find<TSpinButton>("SBDateUpDown")->UpArrow(), Qt::LeftButton);
    EXPECT_FALSE(group->isEnabled());
    // ASSERT, because the next line reads the first message and would go past the end of an empty
    // list.
    ASSERT_EQ(prompter.Informed.size(), 1u);
    EXPECT_TRUE(prompter.Informed[0].ends_with("position(s):\rCeres, Mars."));
    // A second step further out of range adds no message: it comes when the range is left, not on
    // every date beyond it.
    QTest::mouseClick(Find<TSpinButton>("SBDateUpDown")->UpArrow(), Qt::LeftButton);
    EXPECT_EQ(prompter.Informed.size(), 1u);
    // Coming back into range enables the group again together with the controls in it.
    ShowDate("2000/1/1", "0:00");
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(Find<QWidget>("SBAdd")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("ShAsteroids")->isEnabled());
}

// --- documents --------------------------------------------------------------

TEST_F(MainWindowTest, TheCommandLineJoinsTheDocumentNameAndTakesAStartDate) {
    // The document name on the command line is relative, so the program folder has to be the
    // current one. The old folder is put back at the end, as the setting holds for the whole
    // process and the tests that follow.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(program.Path);
    TSceneValues scene = Scene();
    // Differs from the plain Scene() in the centre, so body 5 in the engine shows which of the two
    // files was loaded.
    scene.CenterObject = 5;
    WriteScene("my scene.sky", scene);
    WriteScene("12 my scene.sky", Scene());
    // The leading number is taken as a Julian date, 2451545 being 2000 January 1, 12:00, and the
    // remaining words are joined with spaces to "my scene.sky".
    Open({"2451545", "my", "scene.sky"});
    EXPECT_EQ(State().DocumentName(), "my scene.sky");
    EXPECT_EQ(Engine().CenterObject(), 5);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Kestrane   2000 January 1   12:00 UT - ")));
    window->close();

    // Here the number belongs to the name: all the words are joined to "12 my scene.sky", and the
    // date is the document's own, not day 12.
    Open({"12", "my", "scene.sky"});
    EXPECT_EQ(State().DocumentName(), "12 my scene.sky");
    EXPECT_EQ(DateRecToJD(State().CurrentDate()), Scene().JD);
    std::filesystem::current_path(before);
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(MainWindowTest, OnlyDroppedFilesWithTheLowerCaseExtensionAreLoaded) {
    Open();
    // Both files hold the same valid scene, so only the case of the extension can decide which is
    // taken.
    const std::string upper = WriteScene("scene.SKY", Scene());
    const std::string lower = WriteScene("scene.sky", Scene());
    Drop(upper);
    EXPECT_EQ(State().DocumentName(), "");
    Drop(lower);
    EXPECT_EQ(State().DocumentName(), lower);
    EXPECT_EQ(Engine().CenterObject(), Scene().CenterObject);
}

TEST_F(MainWindowTest, ADroppedDocumentIsTakenAsACopyOrALinkNeverMoved) {
    Open();
    const std::string scene = WriteScene("dropped.sky", Scene());
    const std::string notes = program.File("notes.txt");
    WriteFileAtomically(notes, std::vector<std::uint8_t>{'n', 'o', 't', 'e', 's'});
    // `File` is a reference; the two strings it refers to are declared above the table and outlive
    // it.
    struct TCase {
        const std::string& File;
        Qt::DropActions Offered;
        std::optional<Qt::DropAction> Answer;
    };
    // Copy is preferred, a link is taken where no copy is offered, and an offer to move only is
    // refused. The last row offers a copy but fails on the extension.
    const TCase cases[] = {
        {scene, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction},
        {scene, Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
        {scene, Qt::MoveAction, std::nullopt},
        {notes, Qt::CopyAction | Qt::MoveAction, std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Drop(c.File, c.Offered, QEvent::DragEnter), c.Answer) << c.File << " " << c.Offered.toInt();
    }
    // The drop is judged again by itself, not only on entering: the same offer is refused here and
    // must leave the document name empty.
    EXPECT_EQ(Drop(scene, Qt::MoveAction), std::nullopt);
    EXPECT_EQ(State().DocumentName(), "") << "a move is refused and nothing is loaded";
    EXPECT_EQ(Drop(scene, Qt::CopyAction | Qt::MoveAction), Qt::CopyAction);
    EXPECT_EQ(State().DocumentName(), scene);
    // After an accepted move the source of the drag may delete its file; answering with a copy
    // keeps the user's document in place.
    EXPECT_TRUE(std::filesystem::exists(scene));
}

TEST_F(MainWindowTest, AClickIntoThePictureTakesOrRefusesTheTypedDateAndTime) {
    Open();
    ShowDate("2003/1/5", "9:05");
    QWidget* picture = Find<QWidget>("PaintBox");
    // Like Enter(), but without the Return key. What commits the text is the click, which takes
    // the focus from the entry; the focus check makes sure that this is what happened.
    const auto typeThenClickPicture = [&](const char* field, const char* text) {
        QLineEdit* entry = Find<QLineEdit>(field);
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, QString::fromLatin1(text));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_FALSE(entry->hasFocus()) << field;
    };
    // February 29 exists in 2004, a leap year, so the date is accepted and shown with two-digit
    // month and day.
    typeThenClickPicture("EDate", "2004/2/29");
    EXPECT_EQ(Text("EDate"), QStringLiteral("2004/02/29"));
    EXPECT_EQ(State().CurrentDate().Year, 2004);
    EXPECT_EQ(State().CurrentDate().Day, 29);
    typeThenClickPicture("ETime", "17:45");
    EXPECT_EQ(Text("ETime"), QStringLiteral("17:45"));
    EXPECT_EQ(State().CurrentDate().Hour, 17);
    // A text that is no date is refused where the user sees it: the field shows the date again.
    typeThenClickPicture("EDate", "2004/13/45");
    EXPECT_EQ(Text("EDate"), QStringLiteral("2004/02/29"));
    // The engine's date is checked as well as the field: month 13 must not have reached it.
    EXPECT_EQ(State().CurrentDate().Month, 2);
}

TEST_F(MainWindowTest, AnOlderDocumentIsConvertedOnlyOnYes) {
    Open();
    for (const bool yes : {true, false}) {
        // Each round has its own file, so the conversion in the first cannot affect the second.
        const std::string file = WriteScene(yes ? "old-yes.sky" : "old-no.sky", Scene(), TDocumentVersion::V16);
        dialogs.FileNames = {file};
        // The answer is lined up before the action, because the question is asked while trigger()
        // runs.
        prompter.AnswerNext(yes);
        Find<QAction>("ActOpen")->trigger();
        // Read back from the disk, since the question concerns the file: "no" leaves it in the old
        // format. The scene is opened either way, as the document name shows.
        EXPECT_EQ(DetectVersion(ReadFileBytes(file)), yes ? TDocumentVersion::V17 : TDocumentVersion::V16);
        EXPECT_EQ(State().DocumentName(), file);
    }
    ASSERT_EQ(prompter.Asked.size(), 2u);
    EXPECT_TRUE(prompter.Asked[0].starts_with("This file was written by version 1.6 of Kestrane.\r\n"));
    // Two questions in all, one for each file: opening the second raises none about unsaved
    // changes.
    EXPECT_TRUE(prompter.Unexpected.empty());
    // Save as proposes the document's name in its folder.
    dialogs.FileNames = {program.File("saved.sky")};
    Find<QAction>("ActSaveDocumentAs")->trigger();
    EXPECT_EQ(dialogs.Proposals.back().Name, "old-no.sky");
    EXPECT_TRUE(std::filesystem::exists(program.File("saved.sky")));
}

TEST_F(MainWindowTest, StartAndExitReadAndWriteTheSettingsAndTheLastScene) {
    {
        // The block ends the settings object before Open() reads the same file.
        TIniFile ini(program.File("kx.ini"));
        ini.WriteInteger("MainForm", "Page", 2);
        // 0x300 is 768, the width expected of the window and again in the file after it closes.
        ini.WriteInteger("MainForm", "Width", 0x300);
    }
    Open();
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), 2);
    EXPECT_EQ(window->width(), 768);
    ShowDate("2003/1/5", "9:05");
    Find<QTabWidget>("PageControl")->setCurrentIndex(0);
    // Closing is what writes kx.ini and last.sky; the checks below read both from the disk.
    window->close();
    EXPECT_TRUE(prompter.Errors.empty());

    const TIniFile written(program.File("kx.ini"));
    // The default of -1 is a value the window would not write, so a missing key cannot pass for a
    // correct one.
    EXPECT_EQ(written.ReadInteger("MainForm", "Page", -1), 0);
    EXPECT_EQ(written.ReadInteger("MainForm", "Width", -1), 768);
    // The test never set this key: on exit the window writes the default table name along with the
    // values that changed.
    EXPECT_EQ(written.ReadString("Database", "Table", ""), "MPC (10000).db");
    // The last scene is loaded into a separate engine, so the check rests on the file and not on
    // what the closed window still holds.
    TSolarSystem next;
    ASSERT_EQ(LoadDocument(program.File("last.sky"), next, program.Prefix()).Status, TLoadStatus::Loaded);
    EXPECT_EQ(DateTimeText(next.Date()), "2003/01/05  09:05");

    // The next start opens the last scene.
    Open();
    EXPECT_EQ(Text("EDate"), QStringLiteral("2003/01/05"));
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), 0);
}

// "Dim bodies with elements older than N years": read from kx.ini at the
// start, handed to the engine (0 years: off), written back at exit.
TEST_F(MainWindowTest, TheOldElementsSwitchComesFromTheSettingsAndGoesBack) {
    {
        TIniFile ini(program.File("kx.ini"));
        ini.WriteBool("Elements", "DimOldElements", true);
        ini.WriteInteger("Elements", "OldElementsYears", 3);
    }
    Open();
    auto* dim = Find<QCheckBox>("CBDimOldElements");
    auto* years = Find<QSpinBox>("SEOldElementsYears");
    EXPECT_TRUE(dim->isChecked());
    EXPECT_EQ(years->value(), 3);
    EXPECT_EQ(dim->accessibleName(), QStringLiteral("Dim bodies with elements older than"));
    // The engine knows no switch, only a number of years. With the box checked it receives the
    // value of the spin box, at the start as well as after each change.
    EXPECT_EQ(Engine().DimElementsOlderThanYears, 3);
    years->setValue(5);
    EXPECT_EQ(Engine().DimElementsOlderThanYears, 5);
    Click("CBDimOldElements");
    EXPECT_FALSE(dim->isChecked());
    // Switching off hands 0 to the engine while the spin box keeps its 5, and that 5 is what is
    // saved for the next time.
    EXPECT_EQ(Engine().DimElementsOlderThanYears, 0);
    window->close();
    const TIniFile written(program.File("kx.ini"));
    // The default is the opposite of the expected value, so false must really have come from the
    // file.
    EXPECT_FALSE(written.ReadBool("Elements", "DimOldElements", true));
    EXPECT_EQ(written.ReadInteger("Elements", "OldElementsYears", -1), 5);
}

TEST_F(MainWindowTest, LoadTemplateKeepsTheLastSceneAsTheDocument) {
    WriteScene("template.sky", Scene());
    Open();
    QTest::keyClick(window->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(DateRecToJD(State().CurrentDate()), Scene().JD);
    // The template supplies the scene but not the document name. If it did, the next save would
    // write over the template.
    EXPECT_EQ(State().DocumentName(), program.File("last.sky"));
    // An empty answer stands for a cancelled dialog. That a dialog opens at all shows that Save
    // does not write silently here.
    dialogs.FileNames = {std::nullopt};
    Find<QAction>("ActSave")->trigger();
    EXPECT_EQ(dialogs.Proposals.back().Name, "");
}

// --- the paint area -----------------------------------------------------------

TEST_F(MainWindowTest, AWideWindowShowsTheSquarePictureCentredOnTheBackground) {
    Open();
    window->resize(1000, 600);
    QTRY_COMPARE(window->width(), 1000);
    auto& area = window->PaintArea();
    const QRect picture = area.Picture();
    // The area is wider than high, so the height sets the side of the square and the rest is split
    // in two. An area of 700 by 560 would give a square of 560 starting at x = 70.
    EXPECT_EQ(picture, QRect((area.width() - area.height()) / 2, 0, area.height(), area.height()));
    // The back buffer follows the new size only with the next painting, so its pixels may be read
    // only after this wait.
    QTRY_COMPARE(area.BackBuffer().size(), area.size());
    // The window keeps its size whatever the mouse does.
    QTest::mouseMove(&area, QPoint(30, 30));
    QApplication::processEvents();
    EXPECT_EQ(window->width(), 1000);
    // Beside the square the background colour, inside it the engine's picture.
    EXPECT_EQ(area.BackBuffer().pixelColor(2, area.height() / 2), QColor(Qt::black));
    // The expected image is made by the same steps: a black ground, then the hub painting into the
    // square. Comparing whole images also catches stray drawing outside the square.
    QImage expected(area.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    window->Hub().Paint(expected, picture);
    EXPECT_EQ(area.BackBuffer(), expected);
}

TEST_F(MainWindowTest, ThePaintAreaShowsItsBackBufferOfTheEnginesPicture) {
    Open();
    auto& area = window->PaintArea();
    // The first picture is painted from the event loop, not within Open().
    QTRY_VERIFY(!area.BackBuffer().isNull());
    EXPECT_EQ(area.BackBuffer().size(), area.size() * area.devicePixelRatio());
    QImage expected(area.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    window->Hub().Paint(expected, area.Picture());
    EXPECT_EQ(area.BackBuffer(), expected);
    // The engine keeps no canvas of a picture that is gone.
    const QImage before = area.BackBuffer();
    Click("CBShowNames");
    QTRY_VERIFY(area.BackBuffer() != before);
}

// --- the secondary windows' plug-in points ------------------------------------

TEST_F(MainWindowTest, SecondaryWindowButtonsReachTheirWindowsThroughTheHub) {
    Open();
    auto* monitor = Find<QToolButton>("SBMonitor");
    EXPECT_TRUE(monitor->isEnabled());
    EXPECT_TRUE(Find<QAction>("ActPrint")->isEnabled());
    std::vector<std::pair<TSecondaryWindow, bool>> requests;
    // The hub's signal is the meeting point between the button and the secondary window, so
    // recording it shows the request without looking into that window.
    QObject::connect(&window->Hub(), &TOrreryHub::windowShowRequested,
                     [&](TSecondaryWindow w, bool shown) { requests.emplace_back(w, shown); });
    QTest::mouseClick(monitor, Qt::LeftButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], std::make_pair(TSecondaryWindow::Monitor, true));
    // The monitor hides itself: its button is released.
    window->Hub().WindowShown(TSecondaryWindow::Monitor, false);
    EXPECT_FALSE(monitor->isChecked());
    // Its "Show" sets the centre and the zoom.
    window->Hub().ShowBody(4, DimOfPosition(40));
    EXPECT_EQ(Find<QComboBox>("CBCenterObject")->currentText(), QStringLiteral("Jupiter"));
    EXPECT_EQ(Find<QSlider>("TBDim")->value(), 40);
}

}  // namespace
}  // namespace kestrane
