// The decimal separator the number fields take from the user's locale.

#include "foundation/qt/LocaleDecimalSeparator.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace kestrane {
namespace {

TEST(LocaleDecimalSeparatorTest, FollowsTheDefaultLocaleWithinAscii) {
    struct TCase {
        QLocale Locale;
        char Expected;
    };
    const TCase cases[] = {
        {QLocale::c(), '.'},
        {QLocale(QLocale::English, QLocale::UnitedStates), '.'},
        {QLocale(QLocale::German, QLocale::Germany), ','},
        {QLocale(QLocale::French, QLocale::France), ','},
        // The Arabic decimal separator is not ASCII: the number code would not read it.
        {QLocale(QLocale::Arabic, QLocale::Egypt), '.'},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString());
        QLocale::setDefault(c.Locale);
        EXPECT_EQ(LocaleDecimalSeparator(), c.Expected);
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace kestrane
