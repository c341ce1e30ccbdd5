#pragma once
// Texts cross between the program (UTF-8 std::string) and Qt (QString) here.

#include <QString>
#include <string>
#include <string_view>

namespace kestrane {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace kestrane
