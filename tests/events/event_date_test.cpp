// The dates of an event search: the Time page's forms with a time, and a
// month or day that does not exist refused rather than swapped or moved.

#include "events/EventDate.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/DatesAndTimes.h"
#include "foundation/Errors.h"
#include "tests/support/CalendarDate.h"

namespace kestrane {
namespace {

using testing::Date;

TEST(EventDateTest, DatesAndTimesAsTyped) {
    const struct {
        const char* Text;
        TDateRec Expected;
    } cases[] = {
        {"2020/12/21", Date(2020, 12, 21)},
        {"2020.12.21", Date(2020, 12, 21)},
        {"2020/12/21 18:22", Date(2020, 12, 21, 18, 22)},
        {"2020/12/21T18:22:30", Date(2020, 12, 21, 18, 22, 30)},
        {"2024/2/29", Date(2024, 2, 29)},  // a leap year
        {"2000/02/29", Date(2000, 2, 29)},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseEventDate(c.Text), DateRecToJD(c.Expected)) << c.Text;
}

TEST(EventDateTest, AMonthOrDayThatDoesNotExistIsRefused) {
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"2020/13/1", "month 13 does not exist (1 to 12) in 2020/13/1"},  // the Time page reads January 13
        {"2021/2/29", "day 29 does not exist in month 2 of 2021 (1 to 28) in 2021/2/29"},  // the Time page: Feb 28
        {"2020/4/31 12:00", "day 31 does not exist in month 4 of 2020 (1 to 30) in 2020/4/31 12:00"},
        {"2100/2/29", "day 29 does not exist in month 2 of 2100 (1 to 28) in 2100/2/29"},
        {"1582/10/10", "day 10 does not exist in month 10 of 1582 in 1582/10/10"},  // the calendar reform
    };
    for (const auto& c : cases) {
        try {
            ParseEventDate(c.Text);
            ADD_FAILURE() << c.Text << " was read";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
    // What the Time page's parser refuses stays refused.
    for (const char* text : {"2020/x/1", "2020/0/5", "2020/1/0", "2020/1", "", "2020/1/1 25:00"}) {
        EXPECT_THROW(ParseEventDate(text), EConvertError) << text;
    }
}

}  // namespace
}  // namespace kestrane
