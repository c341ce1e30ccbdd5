#include "foundation/Angles.h"

#include <cmath>
#include <cstdint>

#include "foundation/Errors.h"
#include "foundation/Mathematics.h"
#include "foundation/NumberText.h"

namespace kestrane {

TDMSAngle RadToDMS(Extended x) {
    TDMSAngle a;
    Extended d = x * 180 / Pi;
    a.Sign = d >= 0 ? 1 : -1;
    d = std::fabs(d);
    // Degrees is a 32-bit field. Converting a larger value (or NaN) would be
    // undefined; the arithmetic unit reports such a conversion as an invalid
    // operation, and so does this routine.
    if (!(d < 2147483648.0L))
        throw EInvalidOp("Invalid floating point operation: the angle has no 32-bit degrees-minutes-seconds form");
    a.Degrees = static_cast<std::int32_t>(Int(d));
    a.Minutes = static_cast<std::int32_t>(Int(Frac(d) * 60));
    a.Seconds = (Frac(d) - a.Minutes / 60.0L) * 3600;
    return a;
}

namespace {

// Minutes + 1 with the carry into degrees; 360 degrees wrap to 0. Counted in
// 64 bits, so a caller's record holding the largest 32-bit values cannot overflow.
void CarryMinute(std::int64_t& degrees, std::int64_t& minutes) {
    if (++minutes == 60) {
        minutes = 0;
        if (++degrees == 360) degrees = 0;
    }
}

}  // namespace

std::string AngleToStr(const TDMSAngle& angle, int precision, char decimalSeparator) {
    TDMSAngle a = angle;
    std::int64_t degrees = a.Degrees;
    std::int64_t minutes = a.Minutes;
    if (precision == 0 && a.Seconds > 30) CarryMinute(degrees, minutes);
    if (precision == 1) {
        a.Seconds = static_cast<Extended>(RoundHalfEven(a.Seconds));
        if (a.Seconds == 60) {
            a.Seconds = 0;
            CarryMinute(degrees, minutes);
        }
    }
    std::string text;
    if (a.Sign == -1) text += '-';
    text += std::to_string(degrees);
    text += "\u00B0 ";
    if (minutes <= 9) text += '0';
    text += std::to_string(minutes);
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
