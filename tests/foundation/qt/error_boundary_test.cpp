/*
 * Checks the guard that turns exceptions under Qt into error messages. GuardedSlot wraps a signal
 * handler, while Guarded runs a body at once and returns whether it finished; both hand the
 * exception's text to the prompter set by SetErrorPrompter. The fixture sets one that records
 * errors, so no box waits for a person.
 */
#include "foundation/qt/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "foundation/Errors.h"
#include "foundation/qt/QtPrompter.h"
#include "tests/support/ScriptedPrompter.h"

namespace kestrane {
namespace {

class ErrorBoundaryTest : public ::testing::Test {
protected:
    void SetUp() override { SetErrorPrompter(&prompter); }
    // The prompter is a member of the fixture, so the registered pointer must be cleared before
    // the fixture goes.
    void TearDown() override { SetErrorPrompter(nullptr); }
    testing::TScriptedPrompter prompter;
};

TEST_F(ErrorBoundaryTest, AnExceptionInAClickBecomesOneErrorBoxAndTheNextClickRunsAgain) {
    QPushButton button;
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, GuardedSlot([&] {
        ++runs;
        throw EConvertError("'abc' is not a valid floating point value");
    }));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    // ASSERT protects the index below from an empty list.
    ASSERT_EQ(prompter.Errors.size(), 2u);
    EXPECT_EQ(prompter.Errors[0], "'abc' is not a valid floating point value");
}

TEST_F(ErrorBoundaryTest, ABodyThatReturnsReportsNothing) {
    EXPECT_TRUE(Guarded([] {}));
    EXPECT_FALSE(Guarded([] { throw std::runtime_error("disk full"); }));
    EXPECT_EQ(prompter.Errors, std::vector<std::string>{"disk full"});
}

TEST(MessageBoxTextTest, LineBreaksOfEveryKindBecomeLineFeeds) {
    EXPECT_EQ(MessageBoxText("The table 'a.db' already exists.\r\nReplace it?"),
              QString("The table 'a.db' already exists.\nReplace it?"));
    EXPECT_EQ(MessageBoxText("named 'Ceres'.\rDo you wish"), QString("named 'Ceres'.\nDo you wish"));
    EXPECT_EQ(MessageBoxText("Vesta \xC2\xB0"), QString::fromUtf8("Vesta \xC2\xB0"));
}

}  // namespace
}  // namespace kestrane
