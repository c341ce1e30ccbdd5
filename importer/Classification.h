#pragma once
// The MPC orbit-type flags of an element line: four hexadecimal digits whose
// low 6 bits are the orbit-type code and whose bit 15 marks a potentially
// hazardous asteroid.

#include <string_view>

namespace kestrane {

struct TClassification {
    int Code = 0;            // orbit-type code 0..63
    bool NearEarth = false;  // codes 2, 3, 4 (Aten, Apollo, Amor)
    bool Hazardous = false;  // bit 15
    friend bool operator==(const TClassification&, const TClassification&) = default;
};

// Exactly four characters, each 0-9 or upper-case A-F (any other character
// counts as 0); a text of another length gives code 0 and no flags.
TClassification DecodeClassification(std::string_view text);

}  // namespace kestrane
