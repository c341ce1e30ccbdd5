// The main window on one screen of the offscreen platform, run once per
// screen (a small laptop, full HD at 100 % and 150 %, 4K at 200 %; the
// platform's configuration file names it): the whole window inside the
// available area at the first start and with the design place saved, every
// control of the pages reachable by scrolling, the picture square after a
// resize and after maximising, a maximised window that never resizes
// itself, and every button of the tool bar shown and its command reachable
// from the keyboard.

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/Controls.h"
#include "app/qt/MainWindow.h"
#include "app/qt/OrreryHub.h"
#include "app/qt/PaintArea.h"
#include "foundation/IniFile.h"
#include "foundation/qt/ErrorBoundary.h"
#include "tests/app/qt/ActiveMainWindow.h"
#include "tests/app/qt/ScriptedDialogs.h"
#include "tests/app/qt/SmallCatalogue.h"
#include "tests/support/ManualTimer.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

namespace kestrane {
namespace {

using testing::TManualTimer;
using testing::TScriptedDialogs;
using testing::TScriptedPrompter;
using testing::TTempFolder;

class MainWindowScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorPrompter(&prompter);
        testing::MakeDefaultCatalogue(program.Path.string());
    }
    void TearDown() override {
        window.reset();
        SetErrorPrompter(nullptr);
    }
    TMainWindow& Open() {
        TWindowServices services(TProgramFolders(program.Prefix(), user.Prefix(), true));
        services.Prompter = &prompter;
        services.Dialogs = &dialogs;
        services.AnimationTimer = std::make_unique<TManualTimer>();
        services.RealTimeTimer = std::make_unique<TManualTimer>();
        TMainWindow& opened = testing::OpenActiveMainWindow(window, std::move(services), {});
        // The window is kept inside the screen once its frame is known.
        QApplication::processEvents();
        return opened;
    }
    QRect Available() const { return QApplication::primaryScreen()->availableGeometry(); }
    void ExpectInsideTheScreen(const char* when) {
        EXPECT_TRUE(Available().contains(window->frameGeometry()))
            << when << ": " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " on "
            << Available().width() << "x" << Available().height();
    }
    // The picture is the largest square of the paint area, and the back
    // buffer shows it there, the rest in the background colour.
    void ExpectSquarePicture(const char* when) {
        TPaintArea& area = window->PaintArea();
        const QRect picture = area.Picture();
        EXPECT_EQ(picture.width(), picture.height()) << when;
        EXPECT_EQ(picture.width(), std::min(area.width(), area.height())) << when;
        EXPECT_TRUE(area.rect().contains(picture)) << when;
        EXPECT_LE(std::abs((picture.left() - 0) - (area.width() - picture.right() - 1)), 1) << when;
        QTRY_COMPARE(area.BackBuffer().size(), area.size() * area.devicePixelRatio());
    }

    TTempFolder program{"program"};
    TTempFolder user{"user"};
    TScriptedPrompter prompter;
    TScriptedDialogs dialogs;
    std::unique_ptr<TMainWindow> window;
};

TEST_F(MainWindowScreenTest, TheFirstStartFillsTheScreensHeightInsideTheAvailableArea) {
    Open();
    ExpectInsideTheScreen("first start");
    // The window takes the screen's height, but for what a title bar may need
    // beyond the frame the platform reports.
    EXPECT_GE(window->frameGeometry().height(), Available().height() * 9 / 10);
    ExpectSquarePicture("first start");
    EXPECT_TRUE(prompter.Errors.empty());
}

TEST_F(MainWindowScreenTest, TheDesignPlaceSavedInTheSettingsIsKeptInsideTheAvailableArea) {
    for (const QRect saved : {QRect(508, 260, 744, 631), QRect(3000, 2000, 744, 631), QRect(-50, -50, 2600, 2000)}) {
        {
            TIniFile ini(program.File("kx.ini"));
            ini.WriteInteger("MainForm", "Left", saved.x());
            ini.WriteInteger("MainForm", "Top", saved.y());
            ini.WriteInteger("MainForm", "Width", saved.width());
            ini.WriteInteger("MainForm", "Height", saved.height());
        }
        Open();
        ExpectInsideTheScreen("saved place");
        ExpectSquarePicture("saved place");
    }
}

// The controls a user reaches on a page: everything that takes a click, a
// value or a colour.
bool IsControl(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget) || qobject_cast<QListWidget*>(widget) ||
           qobject_cast<TColorSwatch*>(widget);
}

TEST_F(MainWindowScreenTest, EveryControlOfThePagesCanBeScrolledIntoView) {
    Open();
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    ASSERT_NE(pages, nullptr);
    const QRect client = window->centralWidget()->rect();
    int controls = 0;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        auto* page = qobject_cast<QScrollArea*>(pages->widget(i));
        ASSERT_NE(page, nullptr);
        QApplication::processEvents();
        const QRect viewport(page->viewport()->mapTo(window->centralWidget(), QPoint(0, 0)), page->viewport()->size());
        EXPECT_TRUE(client.contains(viewport)) << i;
        for (QWidget* control : page->widget()->findChildren<QWidget*>()) {
            if (!IsControl(control) || !control->isVisibleTo(page->widget())) continue;
            // A control inside another (the arrows of the spin button) comes with it.
            if (IsControl(control->parentWidget())) continue;
            ++controls;
            page->ensureWidgetVisible(control, 0, 0);
            const QRect shown(control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(viewport.contains(shown)) << control->objectName().toStdString() << " on page " << i;
        }
    }
    EXPECT_GT(controls, 40);
}

TEST_F(MainWindowScreenTest, ThePictureStaysSquareAfterAResizeAndAfterMaximising) {
    Open();
    window->resize(std::min(1000, Available().width() - 20), std::min(600, Available().height() - 60));
    QTRY_COMPARE(window->PaintArea().width() + window->PaintArea().height() > 0, true);
    ExpectSquarePicture("wide");
    window->resize(window->minimumWidth(), std::min(900, Available().height() - 60));
    ExpectSquarePicture("high");

    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    QTRY_COMPARE(window->frameGeometry().size(), Available().size());
    ExpectSquarePicture("maximised");
    // The mouse over the picture and the controls changes nothing.
    const QSize maximised = window->size();
    QTest::mouseMove(&window->PaintArea(), QPoint(30, 30));
    QTest::mouseMove(window->findChild<QWidget*>(QStringLiteral("ControlPanel")), QPoint(30, 30));
    QApplication::processEvents();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->size(), maximised);
}

TEST_F(MainWindowScreenTest, EveryToolBarButtonIsShownAndItsCommandReachableByKeyboard) {
    // Desktop themes pad tool buttons more than the platform's own style.
    qApp->setStyleSheet(QStringLiteral("QToolBar QToolButton { min-width: 36px; }"));
    Open();
    auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("ToolBar"));
    ASSERT_NE(toolBar, nullptr);
    QApplication::processEvents();
    const QList<QAction*> actions = toolBar->actions();
    EXPECT_EQ(actions.size(), 8);
    for (QAction* action : actions) {
        const std::string name = action->objectName().toStdString();
        QWidget* button = toolBar->widgetForAction(action);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(toolBar->rect().contains(QRect(button->mapTo(toolBar, QPoint(0, 0)), button->size()))) << name;
    }
    // Nothing waits behind the tool bar's extension arrow.
    for (const QToolButton* arrow : toolBar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        EXPECT_FALSE(arrow->isVisible());
    }

    // The tool bar's buttons take no keyboard focus; their commands are
    // reached through the menu bar: F10 opens its first menu, Right goes on
    // to the next menu and Down to the next command.
    QMenuBar* menuBar = window->menuBar();
    const auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(20);
        return done();
    };
    const auto openMenu = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    for (QAction* action : actions) {
        const std::string name = action->objectName().toStdString();
        QMenu* target = nullptr;
        for (QAction* entry : menuBar->actions()) {
            if (entry->menu() != nullptr && entry->menu()->actions().contains(action)) target = entry->menu();
        }
        ASSERT_NE(target, nullptr) << name;
        QTest::keyClick(window->windowHandle(), Qt::Key_F10);
        ASSERT_TRUE(waitFor([&] { return openMenu() != nullptr; })) << name;
        for (qsizetype i = 0; i < menuBar->actions().size() && openMenu() != target; ++i) {
            QMenu* shown = openMenu();
            QTest::keyClick(shown, Qt::Key_Right);
            waitFor([&] { return openMenu() != shown; });
        }
        ASSERT_EQ(openMenu(), target) << name;
        for (qsizetype i = 0; i <= target->actions().size() && target->activeAction() != action; ++i) {
            QTest::keyClick(target, Qt::Key_Down);
        }
        EXPECT_EQ(target->activeAction(), action) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        // Escape closes the menu, a second one leaves the menu bar.
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return openMenu() == nullptr; })) << name;
        QTest::keyClick(menuBar, Qt::Key_Escape);
    }
    qApp->setStyleSheet(QString());
}

}  // namespace
}  // namespace kestrane
