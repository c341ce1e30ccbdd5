#include "foundation/Angles.h"

#include <cmath>

#include "foundation/Mathematics.h"
#include "foundation/NumberText.h"

namespace kestrane {

TDMSAngle RadToDMS(Extended x) {
    TDMSAngle a;
    Extended d = x * 180 / Pi;
    a.Sign = d >= 0 ? 1 : -1;
    d = std::fabs(d);
    a.Degrees = static_cast<std::int32_t>(Int(d));
    a.Minutes = static_cast<std::int32_t>(Int(Frac(d) * 60));
    a.Seconds = (Frac(d) - a.Minutes / 60.0L) * 3600;
    return a;
}

namespace {

// Minutes + 1 with the carry into degrees; 360 degrees wrap to 0.
void CarryMinute(TDMSAngle& a) {
    if (++a.Minutes == 60) {
        a.Minutes = 0;
        if (++a.Degrees == 360) a.Degrees = 0;
    }
}

}  // namespace

std::string AngleToStr(const TDMSAngle& angle, int precision, char decimalSeparator) {
    TDMSAngle a = angle;
    if (precision == 0 && a.Seconds > 30) CarryMinute(a);
    if (precision == 1) {
        a.Seconds = static_cast<Extended>(RoundHalfEven(a.Seconds));
        if (a.Seconds == 60) {
            a.Seconds = 0;
            CarryMinute(a);
        }
    }
    std::string text;
    if (a.Sign == -1) text += '-';
    text += std::to_string(a.Degrees);
    text += "\u00B0 ";
    if (a.Minutes <= 9) text += '0';
    text += std::to_string(a.Minutes);
    text += "' ";
    if (precision >= 1 && precision <= 3) {
        if (a.Seconds < 10) text += '0';
        const int decimals = precision - 1;
        text += FormatFixed(a.Seconds, decimals + 2, decimals, decimalSeparator);
        text += "''";
    }
    return text;
}

}  // namespace kestrane
