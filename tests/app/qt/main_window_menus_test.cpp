// The main window's menu bar, status bar and caption, the question about
// unsaved changes before a scene is replaced or the program ends, and the
// mouse in the picture (hover, click, double click, drag, context menu), on
// the offscreen platform with scripted answers.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>

#include "app/ImageExport.h"
#include "app/qt/MainWindow.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PaintArea.h"
#include "foundation/FileBytes.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/qt/ActiveMainWindow.h"
#include "tests/app/qt/ScriptedDialogs.h"
#include "tests/app/qt/SmallCatalogue.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

using testing::DocumentOf;
using testing::TManualTimer;
using testing::TSceneValues;
using testing::TScriptedDialogs;
using testing::TScriptedPrompter;
using testing::TTempFolder;

class MainWindowMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorPrompter(&prompter);
        testing::MakeDefaultCatalogue(program.Path.string());
        // The Sun in the middle of the plane X-Y, Mars shown, one named minor body.
        TSceneValues values;
        values.Window.RealTime = false;
        values.CenterObject = SunCenter;
        values.Plane = 0;
        values.Dim = 3;
        values.PlanetVisible[3] = true;
        values.Bodies = {{"Ceres", 0x123456, true, 11, testing::CeresLikeElements()}};
        WriteFileAtomically(scene, DocumentOf(values, TDocumentVersion::V17));
        WriteFileAtomically(program.File("template.sky"), DocumentOf(values, TDocumentVersion::V17));
    }
    void TearDown() override {
        window.reset();
        SetErrorPrompter(nullptr);
    }
    TMainWindow& Open(std::vector<std::string> args = {}) {
        TWindowServices services(TProgramFolders(program.Prefix(), user.Prefix(), true));
        services.Prompter = &prompter;
        services.Dialogs = &dialogs;
        services.AnimationTimer = std::make_unique<TManualTimer>();
        services.RealTimeTimer = std::make_unique<TManualTimer>();
        return testing::OpenActiveMainWindow(window, std::move(services), args);
    }
    template <typename T>
    T* Find(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QStringList MenuNames(const char* menu) {
        QStringList names;
        for (const QAction* action : Find<QMenu>(menu)->actions()) {
            names << (action->menu() ? action->menu()->objectName() : action->objectName());
        }
        return names;
    }
    TMainWindowState& State() { return window->Hub().State(); }
    const TSolarSystem& Engine() { return window->Hub().Engine(); }
    QString Status(const char* name) { return Find<QLabel>(name)->text(); }
    // The pixel of a planet in the paint area, as the last picture drew it.
    QPoint PixelOf(int body) {
        TPaintArea& area = window->PaintArea();
        // After the first picture: the engine keeps its rectangle.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !area.BackBuffer().isNull(); }));
        const TScreenPoint p = Engine().WorldToScreen(Engine().Planet(body)->Position);
        return {p.X, p.Y};
    }
    void MouseMove(const QPoint& at, Qt::MouseButtons buttons = Qt::NoButton) {
        TPaintArea& area = window->PaintArea();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), area.mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(&area, &move);
    }

    TTempFolder program{"program"};
    TTempFolder user{"user"};
    const std::string scene = program.File("scene.sky");
    TScriptedPrompter prompter;
    TScriptedDialogs dialogs;
    std::unique_ptr<TMainWindow> window;
};

// --- menus, status bar, caption ----------------------------------------------

TEST_F(MainWindowMenusTest, TheMenusCarryTheToolBarsActionsWithTheirShortcuts) {
    Open();
    QStringList titles;
    for (const QAction* menu : Find<QMenuBar>("MenuBar")->actions()) titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"Fi&le", "Vi&ew", "Ti&me", "Ob&jects", "Windows", "&Help"}));
    // Alt+T still shows the Time page, and F10 opens the menu bar.
    QTest::keyClick(window->windowHandle(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(Find<QTabWidget>("PageControl")->currentIndex(), 0);
    QTest::keyClick(window->windowHandle(), Qt::Key_F10);
    EXPECT_TRUE(Find<QMenuBar>("MenuBar")->hasFocus());
    EXPECT_EQ(MenuNames("MenuFile"),
              (QStringList{"ActNew", "ActOpen", "MenuOpenRecent", "ActSave", "ActSaveDocumentAs", "ActLoadTemplate",
                           "ActPrint", "ActSaveAsBitmap", "ActSaveAnimation", "ActExit"}));
    EXPECT_TRUE(MenuNames("MenuWindows").contains("ActEvents"));
    EXPECT_TRUE(MenuNames("MenuWindows").contains("ActTracks"));
    EXPECT_TRUE(MenuNames("MenuHelp").contains("ActKeys"));
    EXPECT_TRUE(MenuNames("MenuHelp").contains("ActAbout"));
    EXPECT_TRUE(MenuNames("MenuWindows").contains("ActMonitor"));
    EXPECT_TRUE(MenuNames("MenuView").contains("ActShowNames"));
    EXPECT_TRUE(MenuNames("MenuObjects").contains("ActSatellites"));
    EXPECT_TRUE(MenuNames("MenuTime").contains("ActStepForward"));
    // The tool bar's buttons are the menus' own actions.
    QList<QAction*> inMenus;
    for (QMenu* menu : Find<QMenuBar>("MenuBar")->findChildren<QMenu*>()) inMenus += menu->actions();
    for (QAction* action : Find<QToolBar>("ToolBar")->actions()) EXPECT_TRUE(inMenus.contains(action));
    EXPECT_EQ(Find<QAction>("ActOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Every command has a caption (the accessible name of its menu item).
    for (QAction* action : inMenus) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
        }
    }
    // A checkable command shows the engine's state and changes it.
    Find<QAction>("ActPlaneXY")->trigger();
    EXPECT_EQ(Engine().Plane(), TPlane::XY);
    EXPECT_TRUE(Find<QAction>("ActPlaneXY")->isChecked());
    const bool names = Engine().ShowNames;
    EXPECT_EQ(Find<QAction>("ActShowNames")->isChecked(), names);
    Find<QAction>("ActShowNames")->trigger();
    EXPECT_EQ(Engine().ShowNames, !names);
    // Help > Keys lists the keys.
    Find<QAction>("ActKeys")->trigger();
    ASSERT_EQ(prompter.Informed.size(), 1u);
    EXPECT_NE(prompter.Informed[0].find("Ctrl+O"), std::string::npos);
}

TEST_F(MainWindowMenusTest, TheCaptionAndTheStatusBarShowTheDocumentItsChangesAndTheDate) {
    Open({scene});
    EXPECT_TRUE(window->windowTitle().startsWith(ToQString(State().Caption())));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - scene.sky")));
    EXPECT_EQ(Status("StatusDocument"), QStringLiteral("scene.sky"));
    EXPECT_EQ(Status("StatusDate"), ToQString(State().DateFieldText() + "  " + State().TimeFieldText() + " UT"));
    Find<QAction>("ActStepForward")->trigger();
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - scene.sky *")));
    EXPECT_EQ(Status("StatusDocument"), QStringLiteral("scene.sky *"));
    EXPECT_EQ(Status("StatusDate"), ToQString(State().DateFieldText() + "  " + State().TimeFieldText() + " UT"));
    // Save writes to the document without a dialog, and the mark goes.
    Find<QAction>("ActSave")->trigger();
    EXPECT_TRUE(dialogs.Proposals.empty());
    EXPECT_EQ(Status("StatusDocument"), QStringLiteral("scene.sky"));
    // The document joins "Open recent".
    const QList<QAction*> recent = Find<QMenu>("MenuOpenRecent")->actions();
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.front()->text(), ToQString(scene));
}

// --- unsaved changes -----------------------------------------------------------

TEST_F(MainWindowMenusTest, AChangedSceneAsksBeforeItIsReplaced) {
    Open({scene});
    Find<QAction>("ActStepForward")->trigger();
    // Cancel: no file dialog, the scene stays.
    prompter.ChooseNext(TSaveChoice::Cancel);
    Find<QAction>("ActOpen")->trigger();
    EXPECT_TRUE(dialogs.Proposals.empty());
    prompter.ChooseNext(TSaveChoice::Cancel);
    QTest::keyClick(window->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    prompter.ChooseNext(TSaveChoice::Cancel);
    Find<QAction>("ActNew")->trigger();
    EXPECT_EQ(State().DocumentName(), scene);
    EXPECT_TRUE(State().Modified());
    // A drop asks too; Discard lets the dropped scene in.
    const std::string other = program.File("other.sky");
    std::filesystem::copy_file(scene, other);
    prompter.ChooseNext(TSaveChoice::Discard);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(ToQString(other))});
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(window.get())->event(&drop);
    EXPECT_FALSE(State().Modified());
    EXPECT_EQ(prompter.Asked, std::vector<std::string>(4, "Save changes to scene.sky?"));
    EXPECT_TRUE(prompter.Unexpected.empty());
}

TEST_F(MainWindowMenusTest, ExitAsksAndTheLastSceneIsWrittenWhateverTheAnswer) {
    Open({scene});
    const auto saved = ReadFileBytes(scene);
    Find<QAction>("ActStepForward")->trigger();
    prompter.ChooseNext(TSaveChoice::Cancel);
    Find<QAction>("ActExit")->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(std::filesystem::exists(program.File("last.sky")));
    prompter.ChooseNext(TSaveChoice::Discard);
    Find<QAction>("ActExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ReadFileBytes(scene), saved);
    EXPECT_TRUE(std::filesystem::exists(program.File("last.sky")));

    // Save writes the document, then the last scene as always.
    std::filesystem::remove(program.File("last.sky"));
    Open({scene});
    Find<QAction>("ActStepForward")->trigger();
    prompter.ChooseNext(TSaveChoice::Save);
    Find<QAction>("ActExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(ReadFileBytes(scene), saved);
    EXPECT_TRUE(std::filesystem::exists(program.File("last.sky")));
    EXPECT_TRUE(prompter.Unexpected.empty());
}

// --- the mouse in the picture ------------------------------------------------

TEST_F(MainWindowMenusTest, HoveringABodyNamesItWithItsDistances) {
    Open({scene});
    const QPoint mars = PixelOf(3);
    MouseMove(mars + QPoint(1, 1));
    EXPECT_TRUE(Status("StatusBody").startsWith(QStringLiteral("Mars: from the Sun ")))
        << Status("StatusBody").toStdString();
    EXPECT_TRUE(Status("StatusBody").contains(QStringLiteral("from the Earth")));
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Mars\nfrom the Sun ")));
    // Away from every body the line empties.
    MouseMove(QPoint(2, 2));
    EXPECT_TRUE(Status("StatusBody").isEmpty());
}

TEST_F(MainWindowMenusTest, AClickChoosesADoubleClickCentresAndADragTurnsThe3DView) {
    Open({scene});
    QStringList chosen;
    QObject::connect(&window->Hub(), &TOrreryHub::minorBodyChosen, [&](const QString& name) { chosen << name; });
    TPaintArea& area = window->PaintArea();
    const QPoint mars = PixelOf(3);
    QTest::mouseClick(&area, Qt::LeftButton, Qt::NoModifier, mars);
    EXPECT_EQ(chosen, QStringList{"Mars"});
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(mars), area.mapToGlobal(QPointF(mars)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&area, &twice);
    EXPECT_EQ(Engine().CenterObject(), 3);
    EXPECT_EQ(Find<QComboBox>("CBCenterObject")->currentText(), QStringLiteral("Mars"));

    State().SetPlane(TPlane::D3);
    auto* rotZ = Find<QSlider>("TBRotZ");
    const int before = rotZ->value();
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    MouseMove(QPoint(140, 100), Qt::LeftButton);
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, QPoint(140, 100));
    EXPECT_EQ(rotZ->value(), before + 20);
    EXPECT_FALSE(Engine().View().IsPanned());  // the 3D view turns and does not move
    // A drag is no click.
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(MainWindowMenusTest, ADragMovesAPlaneViewAndTheWheelZoomsAroundTheMouse) {
    Open({scene});
    ASSERT_FALSE(State().Modified());
    QStringList chosen;
    QObject::connect(&window->Hub(), &TOrreryHub::minorBodyChosen, [&](const QString& name) { chosen << name; });
    TPaintArea& area = window->PaintArea();
    const QPoint mars = PixelOf(3);
    // Within the pixels that whole-pixel rounding leaves.
    const auto marsNear = [this](const QPoint& at) {
        const TScreenPoint p = Engine().WorldToScreen(Engine().Planet(3)->Position);
        return std::abs(p.X - at.x()) <= 2 && std::abs(p.Y - at.y()) <= 2;
    };
    // Mars taken by the mouse and moved in two steps: it follows the mouse.
    const QPoint to = mars + QPoint(-60, 45);
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, mars);
    MouseMove(mars + QPoint(-25, 20), Qt::LeftButton);
    MouseMove(to, Qt::LeftButton);
    QTest::mouseRelease(&area, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_TRUE(Engine().View().IsPanned());
    EXPECT_TRUE(marsNear(to));
    // A drag is no click, and the pan no change of the document.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_FALSE(State().Modified());
    EXPECT_FALSE(window->windowTitle().endsWith(QStringLiteral("*")));
    // The body under the mouse is found where it is drawn now.
    EXPECT_EQ(area.BodyAt(to).Name, "Mars");

    // The wheel over the picture zooms in around the mouse: Mars stays under it.
    auto* dim = Find<QSlider>("TBDim");
    const int position = dim->value();
    QWheelEvent wheel(QPointF(to), area.mapToGlobal(QPointF(to)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&area, &wheel);
    EXPECT_EQ(dim->value(), position - 1);
    EXPECT_TRUE(marsNear(to));

    // An export draws the same region at its own size: Mars at the same
    // fractions of the picture.
    const QRect shown = area.Picture();
    const TScreenPoint onScreen = Engine().WorldToScreen(Engine().Planet(3)->Position);
    PaintExportImage(State().Engine(), 2 * shown.width(), State().CurrentDate());
    const TScreenPoint exported = Engine().WorldToScreen(Engine().Planet(3)->Position);
    EXPECT_NEAR(exported.X, 2 * (onScreen.X - shown.left()), 2);
    EXPECT_NEAR(exported.Y, 2 * (onScreen.Y - shown.top()), 2);
    area.RequestFrame();
    QTRY_COMPARE(Engine().Width(), shown.width());

    // Ctrl+Home, "Reset view" of the View menu, shows the Sun in the middle again.
    EXPECT_TRUE(MenuNames("MenuView").contains("ActResetView"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(Engine().View().IsPanned());
    const TScreenPoint sun = Engine().WorldToScreen({});
    const QRect picture = area.Picture();
    EXPECT_NEAR(sun.X, picture.left() + picture.width() / 2, 1);
    EXPECT_NEAR(sun.Y, picture.top() + picture.height() / 2, 1);
}

TEST_F(MainWindowMenusTest, TheContextMenuOfABodyOffersItsCommands) {
    Open({scene});
    TPaintArea& area = window->PaintArea();
    const QPoint mars = PixelOf(3);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, mars, area.mapToGlobal(mars));
    QApplication::sendEvent(&area, &menuEvent);
    auto* menu = area.findChild<QMenu*>(QStringLiteral("BodyMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (const QAction* action : menu->actions()) names << action->objectName();
    EXPECT_EQ(names, (QStringList{"ActBodyMonitor", "ActBodyCentre", "ActBodyTrack"}));
    auto* centre = menu->findChild<QAction*>(QStringLiteral("ActBodyCentre"));
    ASSERT_NE(centre, nullptr);
    centre->trigger();
    EXPECT_EQ(Engine().CenterObject(), 3);
    menu->close();
    QApplication::processEvents();

    // A named minor body can be removed; it cannot be a centre.
    QTRY_VERIFY(area.BackBuffer().cacheKey() != 0);
    QApplication::processEvents();
    const TScreenPoint p = Engine().WorldToScreen(Engine().AsteroidsList[0].Position);
    const QPoint ceres(p.X, p.Y);
    QContextMenuEvent ceresEvent(QContextMenuEvent::Mouse, ceres, area.mapToGlobal(ceres));
    QApplication::sendEvent(&area, &ceresEvent);
    QMenu* ceresMenu = nullptr;
    for (QMenu* m : area.findChildren<QMenu*>(QStringLiteral("BodyMenu"))) {
        if (m->accessibleName() == QStringLiteral("Ceres")) ceresMenu = m;
    }
    ASSERT_NE(ceresMenu, nullptr);
    names.clear();
    for (const QAction* action : ceresMenu->actions()) names << action->objectName();
    EXPECT_EQ(names, (QStringList{"ActBodyMonitor", "ActBodyTrack", "ActBodyRemove"}));
    ceresMenu->findChild<QAction*>(QStringLiteral("ActBodyRemove"))->trigger();
    EXPECT_EQ(Engine().AsteroidsList.Count(), 0u) << "Ceres removed";
}

// The body menu of the context menu key: the body under the mouse, else the
// centre of the view, with "Track" checked while the body has a track.
TEST_F(MainWindowMenusTest, TheMenuKeyOffersTheCommandsAndTrackTogglesTheTrack) {
    Open({scene});
    TPaintArea& area = window->PaintArea();
    EXPECT_EQ(area.focusPolicy(), Qt::StrongFocus);
    const auto openMenu = [&](const QString& body) -> QMenu* {
        QTest::keyClick(&area, Qt::Key_F10, Qt::ShiftModifier);
        for (QMenu* m : area.findChildren<QMenu*>(QStringLiteral("BodyMenu"))) {
            if (m->isVisible() && m->accessibleName() == body) return m;
        }
        return nullptr;
    };
    area.setFocus();
    // The mouse nowhere in the picture: the centre, the Sun, which has no track.
    QMenu* sun = openMenu(QStringLiteral("Sun"));
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->findChild<QAction*>(QStringLiteral("ActBodyTrack")), nullptr);
    sun->close();

    // The mouse resting on Mars: its menu, the first command ready for Enter.
    MouseMove(PixelOf(3) + QPoint(1, 0));
    QMenu* mars = openMenu(QStringLiteral("Mars"));
    ASSERT_NE(mars, nullptr);
    EXPECT_EQ(mars->activeAction(), mars->actions().value(0));
    auto* track = mars->findChild<QAction*>(QStringLiteral("ActBodyTrack"));
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->isChecked());
    EXPECT_EQ(track->text(), QStringLiteral("&Track"));
    track->trigger();
    ASSERT_EQ(Engine().Tracks.size(), 1u);
    EXPECT_EQ(Engine().Tracks[0].Body, "Mars");
    EXPECT_TRUE(State().Modified());
    mars->close();
    // Again: checked, and it takes the track away.
    mars = openMenu(QStringLiteral("Mars"));
    ASSERT_NE(mars, nullptr);
    track = mars->findChild<QAction*>(QStringLiteral("ActBodyTrack"));
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->isChecked());
    track->trigger();
    EXPECT_TRUE(Engine().Tracks.empty());
    mars->close();
}

}  // namespace
}  // namespace kestrane
