// The "Save animation" window: its fields from the Time page, a run on its
// own thread with the progress shown, a cancelled run that leaves no file,
// a bad field answered with a message, and every control named.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <filesystem>

#include "app/TimeSteps.h"
#include "app/qt/SaveAnimationDlg.h"
#include "tests/support/CalendarDate.h"
#include "tests/support/TempFolder.h"

namespace kestrane {
namespace {

class SaveAnimationDlgTest : public ::testing::Test {
protected:
    SaveAnimationDlgTest() {
        dialog.MakeEngine = [] {
            auto engine = std::make_unique<TSolarSystem>();
            engine->SetDate(testing::Date(2020, 1, 1));
            return engine;
        };
        dialog.ShowMessage = [this](const std::string& text) { messages.push_back(text); };
        dialog.Clock = [this] { return seconds; };
        dialog.Prepare(folder.File("film.gif"), 6, HourUnit, testing::Date(2020, 1, 1));
        Find<QSpinBox>("SESize")->setValue(40);
        dialog.show();
    }

    template <typename T>
    T* Find(const char* name) {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Presses "Save" and waits for the run's end (the thread posts it).
    bool SaveAndWait() {
        QSignalSpy ended(&dialog, &TSaveAnimationDlg::runEnded);
        QTest::mouseClick(Find<QPushButton>("SaveBtn"), Qt::LeftButton);
        if (!dialog.Running()) return false;
        EXPECT_TRUE(ended.wait(60000));
        return !ended.isEmpty() && ended.front().front().toBool();
    }

    testing::TTempFolder folder{"save-animation"};
    TSaveAnimationDlg dialog;
    std::vector<std::string> messages;
    double seconds = 0;
};

TEST_F(SaveAnimationDlgTest, FieldsStartFromTheTimePage) {
    EXPECT_EQ(dialog.windowTitle(), "Save animation");
    EXPECT_EQ(Find<QLineEdit>("FileNameEdit")->text().toStdString(), folder.File("film.gif"));
    EXPECT_EQ(Find<QLineEdit>("EStep")->text(), "6");
    EXPECT_EQ(Find<QComboBox>("CBUnit")->currentText().toStdString(), UnitLabel(HourUnit));
    EXPECT_EQ(Find<QLineEdit>("EUntil")->text(), "2020/01/01");
    EXPECT_FALSE(Find<QLineEdit>("EUntil")->isEnabled());  // "Number of frames" is chosen
    std::string problem;
    const auto request = dialog.Request(problem);
    ASSERT_TRUE(request.has_value()) << problem;
    EXPECT_EQ(request->Frames, 240);
    EXPECT_EQ(request->Step, 6);
    EXPECT_EQ(request->Unit, HourUnit);
    EXPECT_EQ(request->FramesPerSecond, 25);
}

TEST_F(SaveAnimationDlgTest, FramesUntilADate) {
    Find<QRadioButton>("RBUntil")->setChecked(true);
    EXPECT_TRUE(Find<QLineEdit>("EUntil")->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>("SEFrames")->isEnabled());
    Find<QLineEdit>("EUntil")->setText("2020/1/3");
    std::string problem;
    const auto request = dialog.Request(problem);
    ASSERT_TRUE(request.has_value()) << problem;
    EXPECT_EQ(request->Frames, 9);  // every 6 hours for two days, both ends included
}

TEST_F(SaveAnimationDlgTest, RunShowsProgressAndWritesTheFile) {
    Find<QSpinBox>("SEFrames")->setValue(6);
    seconds = 10;
    QSignalSpy ended(&dialog, &TSaveAnimationDlg::runEnded);
    QTest::mouseClick(Find<QPushButton>("SaveBtn"), Qt::LeftButton);
    ASSERT_TRUE(dialog.Running());
    // While it runs the fields are locked and "Cancel" stays.
    EXPECT_FALSE(Find<QPushButton>("SaveBtn")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("FileNameEdit")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("CancelBtn")->isEnabled());
    EXPECT_EQ(Find<QProgressBar>("ProgressBar")->maximum(), 6);
    seconds = 13;  // three seconds for the frames to come
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_TRUE(ended.front().front().toBool());
    EXPECT_FALSE(dialog.Running());
    EXPECT_EQ(Find<QProgressBar>("ProgressBar")->value(), 6);
    EXPECT_EQ(Find<QLabel>("LProgress")->text(), "Written: 6 frames");
    EXPECT_TRUE(std::filesystem::exists(folder.File("film.gif")));
    EXPECT_TRUE(Find<QPushButton>("SaveBtn")->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(SaveAnimationDlgTest, CancelLeavesNoFile) {
    Find<QSpinBox>("SEFrames")->setValue(100000);
    QSignalSpy ended(&dialog, &TSaveAnimationDlg::runEnded);
    QTest::mouseClick(Find<QPushButton>("SaveBtn"), Qt::LeftButton);
    ASSERT_TRUE(dialog.Running());
    QTest::mouseClick(Find<QPushButton>("CancelBtn"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());  // the first "Cancel" stops the run, not the window
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_FALSE(ended.front().front().toBool());
    EXPECT_EQ(Find<QLabel>("LProgress")->text(), "Cancelled; no file was written");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
    QTest::mouseClick(Find<QPushButton>("CancelBtn"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SaveAnimationDlgTest, BadFieldsAndFailuresGiveAMessage) {
    Find<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(folder.File("film.avi")));
    EXPECT_FALSE(SaveAndWait());
    Find<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(folder.File("film.mp4")));
    Find<QLineEdit>("EStep")->setText("soon");
    EXPECT_FALSE(SaveAndWait());
    Find<QLineEdit>("EStep")->setText("1");
    Find<QRadioButton>("RBUntil")->setChecked(true);
    Find<QLineEdit>("EUntil")->setText("2019/12/31");
    EXPECT_FALSE(SaveAndWait());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].rfind("The video file's name", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1].rfind("The step", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2].rfind("The date of the last frame", 0), 0u) << messages[2];
    // A folder that does not exist: the run fails on its thread and says why.
    Find<QRadioButton>("RBFrames")->setChecked(true);
    Find<QSpinBox>("SEFrames")->setValue(2);
    Find<QLineEdit>("FileNameEdit")->setText(QString::fromStdString(folder.File("missing/film.mp4")));
    EXPECT_FALSE(SaveAndWait());
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_NE(messages[3].find("Could not create file"), std::string::npos) << messages[3];
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
}

TEST_F(SaveAnimationDlgTest, EveryControlHasANameForScreenReaders) {
    for (const char* name : {"FileNameEdit", "SBFileName", "RBFrames", "SEFrames", "RBUntil", "EUntil", "EStep",
                             "CBUnit", "SESize", "SEFps", "ProgressBar", "LProgress", "SaveBtn", "CancelBtn"}) {
        QWidget* widget = Find<QWidget>(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
        if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QProgressBar*>(widget)) {
            EXPECT_NE(widget->focusPolicy() & Qt::TabFocus, 0) << name;  // reachable by keyboard
        }
    }
}

}  // namespace
}  // namespace kestrane
