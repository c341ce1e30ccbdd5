// TFloatEdit: validation when the focus moves to another control and when
// Value is read, the two messages, the shown text in the user's locale.

#include "windows/qt/FloatEdit.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

// Drives TFloatEdit in a shown window. A text is typed or set and then checked, either when Tab
// moves the focus on or when Value() is read. An accepted number is shown again with its decimals;
// a refused text produces one message and brings the old value back. The second edit gives the
// focus somewhere to go, and the scripted prompter records the messages for the tests to compare.
const char* const NotANumber = "'abc' is not a numerical value.\nThe value was not changed.";
const char* const OutOfRange = "The value is out of range (0 .. 1E99).";

class FloatEditTest : public ::testing::Test {
protected:
    FloatEditTest() : FloatEditTest(QLocale(QLocale::English, QLocale::UnitedStates)) {}
    explicit FloatEditTest(const QLocale& locale) {
        // The default locale is set before the edit is built, because its first text already uses
        // the locale's separator.
        QLocale::setDefault(locale);
        auto* layout = new QVBoxLayout(&window);
        // Both edits are children of the window, which deletes them; the fixture must not.
        edit = new TFloatEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->SetPrompter(&prompter);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in the active window, so the focus tests depend on this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    ~FloatEditTest() override { QLocale::setDefault(QLocale::c()); }

    // Types `text` into the edit and moves the focus on with Tab.
    void TypeAndLeave(const QString& text) {
        edit->setFocus(Qt::OtherFocusReason);
        // The selection makes the typed keys replace the old text instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    QWidget window;
    TFloatEdit* edit;
    QLineEdit* other;
    testing::TScriptedPrompter prompter;
};

TEST_F(FloatEditTest, StartsAtZeroWithItsDefaults) {
    EXPECT_EQ(edit->text(), "0.000");
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), 1e99L);
    EXPECT_EQ(edit->Digits(), 3);
}

TEST_F(FloatEditTest, LeavingWithANumberShowsItWithTheDecimals) {
    TypeAndLeave("12.5");
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->text(), "12.500");
    EXPECT_EQ(edit->Value(), 12.5L);
    EXPECT_TRUE(prompter.Informed.empty());
}

TEST_F(FloatEditTest, LeavingWithTextThatIsNoNumberTellsAndKeepsTheFocus) {
    // A value other than the initial 0 shows that the previous value is restored, not a default.
    edit->SetValue(4);
    TypeAndLeave("abc");
    EXPECT_EQ(prompter.Informed, std::vector<std::string>{NotANumber});
    EXPECT_EQ(edit->text(), "4.000");
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->Value(), 4);
}

TEST_F(FloatEditTest, LeavingWithANumberOutOfRangeTellsTheBounds) {
    TypeAndLeave("-1");
    EXPECT_EQ(prompter.Informed, std::vector<std::string>{OutOfRange});
    EXPECT_EQ(edit->text(), "0.000");
    EXPECT_EQ(edit->Value(), 0);
}

TEST_F(FloatEditTest, TheExactBoundsAreAccepted) {
    edit->SetMinValue(-2.5L);
    edit->SetMaxValue(1e99L);
    TypeAndLeave("-2.5");
    EXPECT_EQ(edit->Value(), -2.5L);
    TypeAndLeave("1e99");
    EXPECT_EQ(edit->Value(), 1e99L);
    EXPECT_EQ(edit->text(), "1E99");
    EXPECT_TRUE(prompter.Informed.empty());
}

TEST_F(FloatEditTest, ReadingValueChecksTheTextAtThatMoment) {
    edit->setText("abc");
    // Reading is not passive: it checks the text, reports the refusal and rewrites the text before
    // returning the old value.
    EXPECT_EQ(edit->Value(), 0);
    EXPECT_EQ(prompter.Informed, std::vector<std::string>{NotANumber});
    EXPECT_EQ(edit->text(), "0.000");
    edit->setText("7.25");
    EXPECT_EQ(edit->Value(), 7.25L);
    EXPECT_EQ(edit->text(), "7.250");
}

TEST_F(FloatEditTest, SwitchingWindowsDoesNotCheck) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText("abc");
    // Qt gives this reason when the whole window loses activation. Sending the event directly
    // avoids the need for a second window.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &deactivated);
    EXPECT_TRUE(prompter.Informed.empty());
    // Only text() is looked at, since reading Value() would itself run the check.
    EXPECT_EQ(edit->text(), "abc");
}

TEST_F(FloatEditTest, DigitsAndValueSetByTheProgram) {
    edit->SetValue(2.71828L);
    EXPECT_EQ(edit->text(), "2.718");
    edit->SetDigits(1);
    EXPECT_EQ(edit->text(), "2.7");
    // The text says 2.7, but it is the one the edit wrote, so the check keeps the unrounded value.
    EXPECT_EQ(edit->Value(), 2.71828L);  // the text was not touched
}

class FloatEditGermanTest : public FloatEditTest {
protected:
    FloatEditGermanTest() : FloatEditTest(QLocale(QLocale::German, QLocale::Germany)) {}
};

TEST_F(FloatEditGermanTest, TheLocaleSeparatorIsReadAndWritten) {
    EXPECT_EQ(edit->text(), "0,000");
    TypeAndLeave("12,5");
    EXPECT_EQ(edit->text(), "12,500");
    TypeAndLeave("12.5");
    // Exactly one message also proves that "12,5" was accepted silently.
    EXPECT_EQ(prompter.Informed,
              std::vector<std::string>{"'12.5' is not a numerical value.\nThe value was not changed."});
}

}  // namespace
}  // namespace kestrane
