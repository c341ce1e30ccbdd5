// The secondary windows in the running main window, on the offscreen
// platform: the monitor and description windows with their buttons, their
// share of documents and of "kx.ini"; the catalogue with "&Other objects";
// the lines, satellites and spacecraft dialogs; printing and image export.
// Modal windows are answered by the test as soon as they open.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "app/TimeSteps.h"
#include "app/ViewControls.h"
#include "app/qt/Controls.h"
#include "app/qt/DescriptionForm.h"
#include "app/qt/MainWindow.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PrintDlg.h"
#include "app/qt/SaveAsBitmapDlg.h"
#include "catalogue/qt/CatalogueGridModel.h"
#include "catalogue/qt/SelectObjectForm.h"
#include "foundation/FileBytes.h"
#include "foundation/IniFile.h"
#include "foundation/Matrices.h"
#include "foundation/qt/ErrorBoundary.h"
#include "model/SpacecraftFile.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/qt/ActiveMainWindow.h"
#include "tests/app/qt/ScriptedDialogs.h"
#include "tests/app/qt/SmallCatalogue.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/ScriptedPrompter.h"
#include "windows/qt/MonitorForm.h"
#include "windows/qt/SelectSpacecraftsDlg.h"

namespace kestrane {
namespace {

using testing::DocumentOf;
using testing::TManualTimer;
using testing::TSceneValues;
using testing::TScriptedDialogs;
using testing::TScriptedPrompter;
using testing::TTempFolder;

// Each test's answers to modal windows; an answer left over from an earlier
// test is dropped.
int modalGeneration = 0;

// Runs `user` on the modal window that the next action opens, as soon as it
// is shown; the action's own event loop delivers the call.
void WhenModal(std::function<void(QWidget&)> user, int attempts = 200) {
    QTimer::singleShot(0, [user = std::move(user), attempts, generation = modalGeneration]() mutable {
        if (generation != modalGeneration) return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) {
            user(*modal);
        } else if (attempts > 0) {
            WhenModal(std::move(user), attempts - 1);
        } else {
            ADD_FAILURE() << "no modal window opened";
        }
    });
}

template <typename T>
T* Child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void Press(QObject& parent, const char* name) {
    QTest::mouseClick(Child<QAbstractButton>(parent, name), Qt::LeftButton);
}

// A screen reader's action (Toggle, Press) on a control, through the
// accessibility interface the control offers.
void Accessibly(QWidget* control, const QString& action) {
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr) << control->objectName().toStdString();
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr) << control->objectName().toStdString();
    ASSERT_TRUE(actions->actionNames().contains(action))
        << control->objectName().toStdString() << " offers " << actions->actionNames().join(", ").toStdString();
    actions->doAction(action);
}

const QString ToggleAction = QAccessibleActionInterface::toggleAction();

class WindowWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorPrompter(&prompter);
        testing::MakeDefaultCatalogue(program.Path.string());
    }
    void TearDown() override {
        ++modalGeneration;
        window.reset();
        SetErrorPrompter(nullptr);
    }

    TMainWindow& Open(std::vector<std::string> args = {}) {
        window.reset();
        TWindowServices services(TProgramFolders(program.Prefix(), user.Prefix(), true));
        services.Prompter = &prompter;
        services.Dialogs = &dialogs;
        services.AnimationTimer = std::make_unique<TManualTimer>();
        services.RealTimeTimer = std::make_unique<TManualTimer>();
        services.Now = [] { return JDToDateRec(0, 2451545.0L); };
        return testing::OpenActiveMainWindow(window, std::move(services), args);
    }
    void Close() {
        window->close();
        window.reset();
    }

    template <typename T>
    T* Find(const char* name) {
        return Child<T>(*window, name);
    }
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    TMonitorForm& Monitor() { return *Find<TMonitorForm>("MonitorForm"); }
    TDescriptionForm& Description() { return *Find<TDescriptionForm>("DescriptionForm"); }
    TSelectObjectForm& Selection() { return *Find<TSelectObjectForm>("SelectObjectForm"); }
    QListWidget& MinorBodies() { return *Find<QListWidget>("LBObjects"); }
    // The Objects page with the focus in the minor-body list, for its keys.
    void FocusMinorBodies() {
        Find<QTabWidget>("PageControl")->setCurrentIndex(2);
        window->activateWindow();  // back from the selection window
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        MinorBodies().setFocus();
        QTRY_VERIFY(MinorBodies().hasFocus());
    }
    QToolButton& ObjectsButton(const char* name) {
        return *Child<QToolButton>(*Find<QGroupBox>("GBOtherObjects"), name);
    }
    const TSolarSystem& Engine() { return window->Hub().Engine(); }
    std::string WriteScene(const std::string& name, const TSceneValues& values,
                           TDocumentVersion version = TDocumentVersion::V17) {
        const std::string file = program.File(name);
        WriteFileAtomically(file, DocumentOf(values, version));
        return file;
    }
    // "Add", choosing the rows of the selection window given (none: the current row).
    void AddRows(std::vector<int> rows, bool ok = true) {
        WhenModal([rows, ok](QWidget& modal) {
            auto& form = dynamic_cast<TSelectObjectForm&>(modal);
            for (const int row : rows) {
                form.Grid().selectionModel()->select(form.Model().index(row, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            Press(form, ok ? "OKBtn" : "CancelBtn");
        });
        QTest::mouseClick(&ObjectsButton("SBAdd"), Qt::LeftButton);
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (int i = 0; i < MinorBodies().count(); ++i) names.push_back(MinorBodies().item(i)->text().toStdString());
        return names;
    }

    TTempFolder program{"program"};
    TTempFolder user{"user"};
    TScriptedPrompter prompter;
    TScriptedDialogs dialogs;
    std::unique_ptr<TMainWindow> window;
};

// A scene with Ceres alone in "&Other objects", without the secondary windows
// and without "Show all objects".
TSceneValues PlainScene() {
    TSceneValues values;
    values.Bodies.resize(1);
    values.Window.RealTime = false;
    values.Window.ShowAllObjects = false;
    values.Window.MonitorVisible = false;
    values.Window.DescriptionVisible = false;
    return values;
}

// --- monitor and description ------------------------------------------------

TEST_F(WindowWiringTest, TheWindowButtonsShowTheWindowsAndAreReleasedWhenTheWindowsHide) {
    Open();
    for (const auto& [button, onTop, form] :
         {std::tuple{"SBMonitor", "CBMonitorStayOnTop", static_cast<QWidget*>(&Monitor())},
          std::tuple{"SBDescription", "CBDescriptionStayOnTop", static_cast<QWidget*>(&Description())}}) {
        auto* toggle = Find<QToolButton>(button);
        EXPECT_FALSE(form->isVisible());
        Click(button);
        EXPECT_TRUE(form->isVisible()) << button;
        EXPECT_TRUE(toggle->isChecked());
        Click(onTop);
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << onTop;
        EXPECT_TRUE(form->isVisible()) << "stays shown while it changes its style";
        // Closing it only hides it and releases its button.
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(toggle->isChecked()) << button;
        Click(button);
        EXPECT_TRUE(form->isVisible());
        Click(button);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(WindowWiringTest, EveryToggleAppliesItsStateWhenAScreenReaderTogglesIt) {
    Open();
    const auto toggle = [this](const char* name) { Accessibly(Find<QWidget>(name), ToggleAction); };
    TMainWindowState& state = window->Hub().State();

    // The windows' toggles and their stay-on-top boxes.
    toggle("SBMonitor");
    EXPECT_TRUE(Monitor().isVisible());
    toggle("CBMonitorStayOnTop");
    EXPECT_TRUE(Monitor().StayOnTop());
    EXPECT_TRUE(Monitor().isVisible());
    EXPECT_TRUE(Find<QToolButton>("SBMonitor")->isChecked()) << "still shown, still down";
    toggle("SBMonitor");
    EXPECT_FALSE(Monitor().isVisible());
    toggle("SBDescription");
    EXPECT_TRUE(Description().isVisible());
    toggle("CBDescriptionStayOnTop");
    EXPECT_TRUE(Description().StayOnTop());

    // Every switch of the pages, and the planets' boxes.
    for (const TShowSwitch& s : ShowSwitches()) {
        if (s.ControlName.empty()) continue;  // an option of the command line only
        const bool before = Engine().*(s.Flag);
        toggle(std::string(s.ControlName).c_str());
        EXPECT_EQ(Engine().*(s.Flag), !before) << s.ControlName;
    }
    for (const auto& [name, body] : {std::pair{"CBMercury", 1}, std::pair{"CBEarth", 0}, std::pair{"CBPluto", 8}}) {
        const bool before = Engine().Planet(body)->Visible;
        toggle(name);
        EXPECT_EQ(Engine().Planet(body)->Visible, !before) << name;
    }

    // The grid and plane radio buttons, and the time unit buttons.
    toggle("RBXY");
    EXPECT_EQ(Engine().Plane(), TPlane::XY);
    toggle("RBRadial");
    EXPECT_EQ(Engine().GridMode, RadialGrid);
    toggle("RB3D");
    EXPECT_EQ(Engine().Plane(), TPlane::D3);
    for (const auto& [name, unit] : {std::pair{"SBHours", HourUnit}, std::pair{"SBSidYears", SiderealYearUnit},
                                     std::pair{"SBMinutes", MinuteUnit}, std::pair{"SBDays", DayUnit}}) {
        toggle(name);
        EXPECT_EQ(state.TimeUnit(), unit) << name;
    }

    // Real time and the animation buttons.
    const bool realTime = state.RealTime();
    toggle("SBRealTime");
    EXPECT_EQ(state.RealTime(), !realTime);
    toggle("SBRealTime");
    EXPECT_EQ(state.RealTime(), realTime);
    toggle("SBStartAnimate");
    EXPECT_EQ(state.Animation(), TAnimation::Running);
    toggle("SBPauseAnimate");
    EXPECT_EQ(state.Animation(), TAnimation::Paused);
    toggle("SBPauseAnimate");
    EXPECT_EQ(state.Animation(), TAnimation::Running);
    toggle("SBInvert");
    EXPECT_TRUE(state.Reverse());
    // The motion switches.
    for (const auto& [name, applied] :
         {std::pair{"CBApplyDeltaT", +[](const TSolarSystem& e) { return e.ApplyDeltaT(); }},
          std::pair{"CBPerturbedMotion", +[](const TSolarSystem& e) { return e.PerturbedMinorBodies(); }}}) {
        const bool before = applied(Engine());
        toggle(name);
        EXPECT_EQ(applied(Engine()), !before) << name;
        EXPECT_EQ(Find<QCheckBox>(name)->isChecked(), !before) << name;
    }
    Accessibly(Find<QWidget>("SBStopAnimate"), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(state.Animation(), TAnimation::Stopped);
    EXPECT_FALSE(Find<QToolButton>("SBStartAnimate")->isChecked());

    // "Show all objects" reads the catalogue's bodies and lets them go.
    toggle("SBShowAllObjects");
    QTRY_COMPARE(Engine().AsteroidsFullList.Count(), 3u);
    toggle("SBShowAllObjects");
    EXPECT_EQ(Engine().AsteroidsFullList.Count(), 0u);

    // The satellite dialog's boxes.
    const TSatellite* io = Engine().Planet(4)->FindSatellite(140);
    ASSERT_NE(io, nullptr);
    const bool ioVisible = io->Visible;
    WhenModal([](QWidget& modal) {
        Accessibly(modal.findChild<QWidget*>(QStringLiteral("CBIo")), ToggleAction);
        Press(modal, "BOK");
    });
    Click("SBShowSatellites");
    EXPECT_EQ(io->Visible, !ioVisible);
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(WindowWiringTest, CtrlSAndCtrlOWorkWhileTheDescriptionHasTheFocus) {
    Open();
    Click("SBDescription");
    Description().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Description()));
    Description().Memo()->setFocus();
    Description().Memo()->setPlainText(QStringLiteral("Notes of the night"));
    // Keys as the keyboard sends them, through the window system: shortcuts first.
    const std::string saved = program.File("saved.sky");
    dialogs.FileNames = {saved};
    QTest::keyClick(Description().windowHandle(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(window->Hub().State().DocumentName(), saved);
    EXPECT_EQ(Description().Memo()->toPlainText(), QStringLiteral("Notes of the night")) << "nothing typed";

    const std::string other = WriteScene("other.sky", PlainScene());
    dialogs.FileNames = {other};
    QTest::keyClick(Description().windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window->Hub().State().DocumentName(), other);
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(WindowWiringTest, TheMonitorFollowsTheDateTheCentreAndTheMinorBodyList) {
    Open({WriteScene("scene.sky", PlainScene())});
    Click("SBMonitor");
    const auto value = [this](int row) { return Monitor().Table().Rows()[static_cast<std::size_t>(row)].Value; };
    const std::string before = value(0);
    QTest::mouseClick(Find<TSpinButton>("SBDateUpDown")->UpArrow(), Qt::LeftButton);
    EXPECT_NE(value(0), before) << "a new date refreshes the table";

    // A click on a listed minor body chooses it in the monitor.
    ASSERT_GE(MinorBodies().count(), 1);
    QListWidgetItem* ceres = MinorBodies().item(0);
    QTest::mouseClick(MinorBodies().viewport(), Qt::LeftButton, {}, MinorBodies().visualItemRect(ceres).center());
    EXPECT_EQ(Monitor().ChosenText(), QStringLiteral("Ceres"));
    EXPECT_EQ(Monitor().Table().Layout(), TMonitorLayout::MinorBody);

    // "Show" centres the Sun and zooms to the exact half width of the body.
    const auto view = Monitor().Table().ShowView();
    ASSERT_TRUE(view.has_value());
    Press(Monitor(), "SBShow");
    EXPECT_EQ(Engine().CenterObject(), SunCenter);
    EXPECT_EQ(Engine().Dim(), view->Dim);
    EXPECT_EQ(Find<QSlider>("TBDim")->value(), PositionOfDim(view->Dim));
    EXPECT_EQ(Find<QComboBox>("CBCenterObject")->currentText(), QStringLiteral("Sun"));

    // A satellite centres its planet.
    Monitor().Choose(QStringLiteral("Titan (S VI)"));
    Press(Monitor(), "SBShow");
    EXPECT_EQ(Engine().CenterObject(), 5);
    EXPECT_EQ(Find<QComboBox>("CBCenterObject")->currentText(), QStringLiteral("Saturn"));
}

TEST_F(WindowWiringTest, ADocumentRoundTripKeepsTheMonitorTheDescriptionAndShowAllObjects) {
    Open();
    Click("SBMonitor");
    Monitor().Choose(QStringLiteral("Jupiter"));
    Click("SBDescription");
    Description().Memo()->setPlainText(QStringLiteral("Opposition of Jupiter, observed from the garden"));
    Description().SetBackgroundColor(0x80FFFF);
    Click("SBShowAllObjects");
    QTRY_COMPARE(Engine().AsteroidsFullList.Count(), 3u);
    const std::string file = program.File("round.sky");
    dialogs.FileNames = {file};
    Find<QAction>("ActSave")->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));
    // The description reaches the document without a file between them: no
    // other program's description can slip in, and a private document's
    // text lies in no other file.
    for (const auto& entry : std::filesystem::directory_iterator(program.Path))
        EXPECT_NE(entry.path().extension(), ".rtf") << entry.path();
    Close();

    // Another start on the saved document brings all of it back.
    Open({file});
    EXPECT_TRUE(Monitor().isVisible());
    EXPECT_TRUE(Find<QToolButton>("SBMonitor")->isChecked());
    EXPECT_EQ(Monitor().ChosenText(), QStringLiteral("Jupiter"));
    EXPECT_TRUE(Description().isVisible());
    EXPECT_TRUE(Find<QToolButton>("SBDescription")->isChecked());
    EXPECT_EQ(Description().Memo()->toPlainText(), QStringLiteral("Opposition of Jupiter, observed from the garden"));
    EXPECT_EQ(Description().BackgroundColor(), 0x80FFFF);
    EXPECT_TRUE(ObjectsButton("SBShowAllObjects").isChecked());
    QTRY_COMPARE(Engine().AsteroidsFullList.Count(), 3u);

    // A document without them hides the windows and empties the all-bodies list.
    WriteScene("plain.sky", PlainScene());
    window->Hub().State().LoadDocument(program.File("plain.sky"));
    EXPECT_FALSE(Monitor().isVisible());
    EXPECT_FALSE(Find<QToolButton>("SBMonitor")->isChecked());
    EXPECT_FALSE(Description().isVisible());
    EXPECT_EQ(Description().Memo()->toPlainText(), QStringLiteral("Notes"));
    EXPECT_FALSE(ObjectsButton("SBShowAllObjects").isChecked());
    EXPECT_EQ(Engine().AsteroidsFullList.Count(), 0u);
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(WindowWiringTest, TheWindowsTakeTheirPlacesFromTheSettingsAndGiveThemBack) {
    {
        TIniFile ini(program.File("kx.ini"));
        ini.WriteInteger("MonitorForm", "Left", 40);
        ini.WriteInteger("MonitorForm", "Top", 50);
        ini.WriteInteger("MonitorForm", "StayOnTop", 1);
        ini.WriteInteger("DescriptionForm", "Left", 300);
        ini.WriteInteger("DescriptionForm", "Width", 400);
        ini.WriteInteger("DescriptionForm", "StayOnTop", 1);
        ini.WriteString("Spacecraft", "FilesUrl", "https://example.org/spacecraft/");
    }
    Open();
    EXPECT_EQ(Monitor().pos(), QPoint(40, 50));
    EXPECT_TRUE(Monitor().StayOnTop());
    EXPECT_TRUE(Find<QCheckBox>("CBMonitorStayOnTop")->isChecked());
    EXPECT_EQ(Description().geometry(), QRect(300, 130, 400, 292));
    EXPECT_TRUE(Find<QCheckBox>("CBDescriptionStayOnTop")->isChecked());
    EXPECT_EQ(window->findChild<TSelectSpacecraftsDlg*>()->FilesUrl(), "https://example.org/spacecraft/");
    Click("CBMonitorStayOnTop");
    Monitor().move(60, 70);
    Close();

    const TIniFile ini(program.File("kx.ini"));
    EXPECT_EQ(ini.ReadInteger("MonitorForm", "Left", 0), 60);
    EXPECT_EQ(ini.ReadInteger("MonitorForm", "Top", 0), 70);
    EXPECT_EQ(ini.ReadInteger("MonitorForm", "StayOnTop", 1), 0);
    EXPECT_EQ(ini.ReadInteger("DescriptionForm", "Width", 0), 400);
    EXPECT_EQ(ini.ReadInteger("DescriptionForm", "StayOnTop", 0), 1);
    EXPECT_EQ(ini.ReadString("Database", "Table", ""), "MPC (10000).db");
    EXPECT_EQ(ini.ReadString("Spacecraft", "FilesUrl", ""), "https://example.org/spacecraft/");
}

// --- the catalogue and "&Other objects" --------------------------------------

TEST_F(WindowWiringTest, AddPutsTheChosenBodiesInTheListAndTheSceneWithTheNameRule) {
    Open({WriteScene("scene.sky", PlainScene())});
    EXPECT_EQ(Selection().windowTitle(), QStringLiteral("3 objects in current data file (MPC (10000).db)"));
    const std::size_t named = Engine().AsteroidsList.Count();  // Ceres from the scene
    AddRows({1, 2});                                           // Vesta, Eros
    EXPECT_EQ(Engine().AsteroidsList.Count(), named + 2);
    EXPECT_EQ(Listed().back(), "Eros");
    EXPECT_EQ(MinorBodies().currentRow(), MinorBodies().count() - 1) << "the last entry is chosen";
    EXPECT_EQ(Find<QGroupBox>("GBOtherObjects")->title(), QStringLiteral("&Other objects (3)"));
    // New bodies take the colour of the swatch and have positions.
    const TOEObject& eros = Engine().AsteroidsList[Engine().AsteroidsList.Count() - 1];
    EXPECT_EQ(eros.Color, Engine().GetObjectColor(MinorBodyColorSlot));
    EXPECT_GT(VectorLength(eros.Position), 0.5);

    // Ceres again: the question, answered Yes, names it "Ceres (1)"; Cancel adds nothing.
    prompter.AnswerNext(true);
    AddRows({0});
    ASSERT_EQ(prompter.Asked.size(), 1u);
    EXPECT_EQ(prompter.Asked[0],
              "The list includes always an object named 'Ceres'.\rDo you wish do add the new object as 'Ceres (1)' ?");
    EXPECT_EQ(Listed().back(), "Ceres (1)");
    AddRows({0}, false);
    EXPECT_EQ(Listed().size(), 4u);

    // The Insert key in the list opens the selection window as "Add" does;
    // "OK" with no row chosen takes the current one (Ceres, a third time).
    FocusMinorBodies();
    prompter.AnswerNext(true);
    WhenModal([](QWidget& modal) { Press(modal, "OKBtn"); });
    QTest::keyClick(&MinorBodies(), Qt::Key_Insert);
    EXPECT_EQ(Listed().back(), "Ceres (2)");
    EXPECT_TRUE(prompter.Unexpected.empty());
}

// Parabolas (A holds q) and hyperbolas (A negative, or its magnitude) are
// orbits like ellipses; a record without an axis is none.
TEST_F(WindowWiringTest, RecordsWithoutAnOrbitAreLeftOutAndCounted) {
    std::filesystem::remove(program.File("MPC (10000).db"));
    testing::MakeCatalogue(program.Path.string(), "MPC (10000).db",
                           {{"Ceres", 2.77, 0.08, 10.6},
                            {"Parabolic", 5.0, 1.0, 10.0},
                            {"Hyperbolic", -3.0, 1.5, 10.0},
                            {"No axis", 0.0, 0.1, 10.0},
                            {"Vesta", 2.36, 0.09, 7.1}});
    Open({WriteScene("scene.sky", PlainScene())});
    prompter.Informed.clear();
    prompter.AnswerNext(true);  // the scene has a Ceres already
    AddRows({0, 1, 2, 3, 4});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ceres", "Ceres (1)", "Parabolic", "Hyperbolic", "Vesta"}));
    ASSERT_EQ(prompter.Informed.size(), 1u);
    EXPECT_EQ(prompter.Informed[0],
              "1 of the chosen objects were left out: their elements describe no orbit (an eccentricity of 0 or "
              "more and a perihelion distance above 0 are needed).");
}

TEST_F(WindowWiringTest, AddingThousandsOfRowsAsksFirstAndStopsWhenTheWindowCloses) {
    std::filesystem::remove(program.File("MPC (10000).db"));
    std::vector<std::string> names;
    for (int n = 1; n <= 2500; ++n) names.push_back("Body " + std::to_string(n));
    std::vector<testing::TCatalogueBody> bodies;
    for (const std::string& name : names) bodies.push_back({name.c_str(), 2.5, 0.1, 5.0});
    testing::MakeCatalogue(program.Path.string(), "MPC (10000).db", bodies);
    Open({WriteScene("scene.sky", PlainScene())});
    const std::size_t before = Engine().AsteroidsList.Count();
    const auto addAll = [this] {
        WhenModal([](QWidget& modal) {
            auto& form = dynamic_cast<TSelectObjectForm&>(modal);
            form.Grid().selectAll();
            Press(form, "OKBtn");
        });
        QTest::mouseClick(&ObjectsButton("SBAdd"), Qt::LeftButton);
    };
    prompter.AnswerNext(false);
    addAll();
    ASSERT_EQ(prompter.Asked.size(), 1u);
    EXPECT_EQ(prompter.Asked[0], "Add all 2500 chosen objects to the list?");
    EXPECT_EQ(Engine().AsteroidsList.Count(), before);

    prompter.AnswerNext(true);
    addAll();
    EXPECT_EQ(Engine().AsteroidsList.Count(), before + 2500);
    EXPECT_EQ(Listed().back(), "Body 2500");

    // A termination signal closes the main window while the rows are read:
    // the reading stops and nothing more is added.
    prompter.AnswerNext(true);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        const auto* progress = window->findChild<QProgressDialog*>(QStringLiteral("AddProgress"));
        if (progress == nullptr || !progress->isVisible()) return;
        closer.stop();
        window->close();
    });
    closer.start(0);
    addAll();
    EXPECT_FALSE(closer.isActive()) << "the progress window was shown";
    EXPECT_EQ(Engine().AsteroidsList.Count(), before + 2500);
    EXPECT_TRUE(prompter.Unexpected.empty());
}

TEST_F(WindowWiringTest, RemoveClearAndTheDeleteKeyEmptyTheListAndTheScene) {
    Open({WriteScene("scene.sky", PlainScene())});
    AddRows({1, 2});
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Ceres", "Vesta", "Eros"}));
    Click("SBMonitor");
    Monitor().Choose(QStringLiteral("Vesta"));

    MinorBodies().setCurrentRow(1);
    QTest::mouseClick(&ObjectsButton("SBRemove"), Qt::LeftButton);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ceres", "Eros"}));
    EXPECT_EQ(MinorBodies().currentRow(), 0);
    EXPECT_EQ(Monitor().ChosenText(), QStringLiteral("Earth")) << "a removed body falls back to the Earth";

    FocusMinorBodies();
    MinorBodies().setCurrentRow(1);
    QTest::keyClick(&MinorBodies(), Qt::Key_Delete);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Ceres"});
    EXPECT_EQ(Find<QGroupBox>("GBOtherObjects")->title(), QStringLiteral("&Other objects (1)"));

    QTest::mouseClick(&ObjectsButton("SBClear"), Qt::LeftButton);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Engine().AsteroidsList.Count(), 0u);
    EXPECT_FALSE(ObjectsButton("SBRemove").isEnabled());
    EXPECT_FALSE(ObjectsButton("SBClear").isEnabled());
    EXPECT_EQ(Find<QGroupBox>("GBOtherObjects")->title(), QStringLiteral("&Other objects"));
}

TEST_F(WindowWiringTest, ShowAllObjectsNeedsAnOpenTableAndEmptiesTheListWhenReleased) {
    std::filesystem::remove(program.File("MPC (10000).db"));
    Open();
    ASSERT_EQ(prompter.Errors.size(), 1u) << "the settings' table is missing";
    EXPECT_FALSE(ObjectsButton("SBShowAllObjects").isEnabled());
    EXPECT_TRUE(ObjectsButton("SBAdd").isEnabled()) << "the selection window can choose another table";
    prompter.Errors.clear();

    // "Data file" opens another table and then the selection window.
    testing::MakeCatalogue(user.Path.string(), "Comets.db", {{"Halley", 17.8, 0.967, 162.3}});
    Selection().SetDataFileAsker([this](QWidget*, const std::string&, const std::string&) {
        return std::optional(std::pair(user.Path.string(), std::string("Comets.db")));
    });
    WhenModal([](QWidget& modal) { Press(modal, "OKBtn"); });
    QTest::mouseClick(&ObjectsButton("SBDataFile"), Qt::LeftButton);
    EXPECT_EQ(Listed(), std::vector<std::string>{"Halley"});
    EXPECT_TRUE(ObjectsButton("SBShowAllObjects").isEnabled());

    QTest::mouseClick(&ObjectsButton("SBShowAllObjects"), Qt::LeftButton);
    QTRY_COMPARE(Engine().AsteroidsFullList.Count(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone";
    QTest::mouseClick(&ObjectsButton("SBShowAllObjects"), Qt::LeftButton);
    EXPECT_EQ(Engine().AsteroidsFullList.Count(), 0u);
    // Released before the bodies were read: they are not taken.
    QTest::mouseClick(&ObjectsButton("SBShowAllObjects"), Qt::LeftButton);
    QTest::mouseClick(&ObjectsButton("SBShowAllObjects"), Qt::LeftButton);
    QTRY_VERIFY(QApplication::overrideCursor() == nullptr);
    EXPECT_EQ(Engine().AsteroidsFullList.Count(), 0u);

    Close();
    const TIniFile ini(program.File("kx.ini"));
    EXPECT_EQ(ini.ReadString("Database", "Table", ""), "Comets.db");
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(WindowWiringTest, OlderDocumentsSwitchTheCatalogueAndAnUnknownTableLeavesItClosed) {
    testing::MakeCatalogue(user.Path.string(), "Comets.db", {{"Halley", 17.8, 0.967, 162.3}});
    TSceneValues scene = PlainScene();
    scene.Window.Database = user.Path.string();
    scene.Window.Table = "Comets.db";
    Open();
    // A current document keeps the table of the settings.
    window->Hub().State().LoadDocument(WriteScene("v17.sky", scene));
    EXPECT_EQ(Selection().Selection().TableName(), "MPC (10000).db");

    prompter.AnswerNext(false);
    window->Hub().State().LoadDocument(WriteScene("v16.sky", scene, TDocumentVersion::V16));
    EXPECT_EQ(Selection().Selection().TableName(), "Comets.db");
    EXPECT_TRUE(Selection().Selection().IsOpen());

    scene.Window.Table = "Gone.db";
    prompter.AnswerNext(false);
    window->Hub().State().LoadDocument(WriteScene("v15.sky", scene, TDocumentVersion::V15));
    EXPECT_FALSE(Selection().Selection().IsOpen());
    EXPECT_EQ(Selection().Selection().Database(), "MPC");
    EXPECT_EQ(Selection().Selection().TableName(), "");
    EXPECT_FALSE(ObjectsButton("SBShowAllObjects").isEnabled());
    EXPECT_TRUE(prompter.Errors.empty()) << "silently";
}

TEST_F(WindowWiringTest, AnOlderDocumentThatNamesNoCatalogueLeavesTheUsersTable) {
    TSceneValues scene = PlainScene();
    scene.Window.Database = "";
    scene.Window.Table = "";
    Open();
    ASSERT_TRUE(Selection().Selection().IsOpen());
    prompter.AnswerNext(false);
    window->Hub().State().LoadDocument(WriteScene("v10.sky", scene, TDocumentVersion::V10));
    EXPECT_TRUE(Selection().Selection().IsOpen());
    EXPECT_EQ(Selection().Selection().TableName(), "MPC (10000).db");
    Close();
    EXPECT_EQ(TIniFile(program.File("kx.ini")).ReadString("Database", "Table", ""), "MPC (10000).db");
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(WindowWiringTest, TheSelectionWindowOpensOnTheDefaultCatalogueFromTheMainWindow) {
    {
        TIniFile ini(program.File("kx.ini"));
        ini.WriteString("Database", "Path", KX_BINARY_DIR "/bin");
    }
    Open();
    QString title, first;
    WhenModal([&](QWidget& modal) {
        auto& form = dynamic_cast<TSelectObjectForm&>(modal);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        title = form.windowTitle();
        first = form.Model().index(0, 1).data().toString();
        // On a real screen (the virtual X server's), a picture of it to look at.
        const QPixmap screen = form.screen()->grabWindow(0);
        if (!screen.isNull()) screen.save(QStringLiteral(KX_BINARY_DIR "/tests/app/qt/selection-window.png"));
        Press(form, "CancelBtn");
    });
    QTest::mouseClick(&ObjectsButton("SBAdd"), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("7098 objects in current data file (MPC (10000).db)"));
    EXPECT_EQ(first, QStringLiteral("(1) Ceres"));
    EXPECT_TRUE(ObjectsButton("SBShowAllObjects").isEnabled());
    EXPECT_TRUE(prompter.Errors.empty());
}

// --- the dialogs --------------------------------------------------------------

TEST_F(WindowWiringTest, TheLinesSatellitesAndSpacecraftDialogsChangeTheEngineOnOkOnly) {
    WriteSpacecraftFile(program.File("Probe.spc"), testing::ProbeSpacecraft());
    Open({WriteScene("scene.sky", PlainScene())});
    const std::size_t lines = Engine().DirectionList.Count();
    ASSERT_GT(lines, 0u);
    const TSatellite* io = Engine().Planet(4)->FindSatellite(140);
    ASSERT_NE(io, nullptr);
    const bool ioVisible = io->Visible;

    for (const bool ok : {false, true}) {
        WhenModal([ok](QWidget& modal) {
            Press(modal, "BClear");
            Press(modal, ok ? "BOK" : "BCancel");
        });
        Click("SBLines");
        EXPECT_EQ(Engine().DirectionList.Count(), ok ? 0u : lines);

        WhenModal([ok, ioVisible](QWidget& modal) {
            Press(modal, ioVisible ? "BNone" : "BAll");
            Press(modal, ok ? "BOK" : "BCancel");
        });
        Click("SBShowSatellites");
        EXPECT_EQ(io->Visible, ok ? !ioVisible : ioVisible);

        Click("SBMonitor");
        WhenModal([ok](QWidget& modal) {
            Press(modal, "SBAddAll");
            Press(modal, ok ? "BOK" : "BCancel");
        });
        Click("SBShowSpacecrafts");
        EXPECT_EQ(Engine().SpacecraftsList.Count(), ok ? 1u : 0u);
        // The monitor lists the spacecraft once it is in the scene.
        EXPECT_EQ(Monitor().Table().Entries().size(),
                  TMonitorTable::FixedEntryCount + Engine().SpacecraftsList.Count() + Engine().AsteroidsList.Count());
        Click("SBMonitor");
    }
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(WindowWiringTest, PrintAndSaveAsBitmapReachTheirDialogs) {
    Open({WriteScene("my scene.sky", PlainScene())});
    // Printing: the dialog's "Settings" chooses a PDF file; Cancel prints nothing.
    auto* print = Find<TPrintDlg>("PrintDlg");
    const std::string pdf = program.File("page.pdf");
    print->PrinterSetup = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    };
    bool printOk = false;
    print->RunModal = [&] {
        Press(*print, "BPrinterSetup");
        return printOk;
    };
    Find<QAction>("ActPrint")->trigger();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    printOk = true;
    Find<QAction>("ActPrint")->trigger();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(ReadFileBytes(pdf).size() > 1000, true);

    // Image export: the proposal from the document, the folder and size kept in kx.ini.
    auto* save = Find<TSaveAsBitmapDlg>("SaveAsBitmapDlg");
    std::string proposed;
    save->RunModal = [&] {
        auto* name = Child<QLineEdit>(*save, "FileNameEdit");
        proposed = name->text().toStdString();
        name->setText(QString::fromStdString(user.File("picture")));
        save->SetSize(300);
        return true;
    };
    Find<QAction>("ActSaveAsBitmap")->trigger();
    EXPECT_EQ(proposed, program.File("my scene.png"));
    const QImage picture(QString::fromStdString(user.File("picture.png")));
    EXPECT_EQ(picture.size(), QSize(300, 300));
    Close();
    const TIniFile ini(program.File("kx.ini"));
    EXPECT_EQ(ini.ReadInteger("Bitmap", "Size", 0), 300);
    EXPECT_EQ(ini.ReadString("Bitmap", "Path", ""), user.Prefix());
    EXPECT_TRUE(prompter.Errors.empty());
}

}  // namespace
}  // namespace kestrane
