/*
 * Builds one number from the four hexadecimal flag digits and masks the orbit code and the two
 * flags out of it.
 */
#include "importer/Classification.h"

namespace kestrane {

TClassification DecodeClassification(std::string_view text) {
    TClassification c;
    if (text.size() != 4) return c;
    unsigned value = 0;
    for (char ch : text) {
        unsigned digit = 0;
        if (ch >= '0' && ch <= '9')
            digit = static_cast<unsigned>(ch - '0');
        else if (ch >= 'A' && ch <= 'F')
            digit = static_cast<unsigned>(ch - 'A' + 10);
        value = value * 16 + digit;
    }
    // "8804" gives 0x8804: the low six bits are 4, so NearEarth holds, and bit 15 sets Hazardous.
    c.Code = static_cast<int>(value & 63);
    c.NearEarth = c.Code == 2 || c.Code == 3 || c.Code == 4;
    c.Hazardous = (value & 0x8000) != 0;
    return c;
}

}  // namespace kestrane
