/*
 * Asks the default QLocale at each call; a separator beyond ASCII, such as U+066B, gives '.'.
 */
#include "foundation/qt/LocaleDecimalSeparator.h"

#include <QLocale>
#include <QString>

namespace kestrane {

char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? static_cast<char>(point.at(0).unicode()) : '.';
}

}  // namespace kestrane
