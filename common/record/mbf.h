#pragma once
// Single-precision reals in the Microsoft Binary Format, as the PC's BASIC stored them in random
// files: four bytes, lowest fraction byte first, then the middle fraction byte, then the sign bit
// above the top seven fraction bits, then the exponent. Exponent 0 is the value 0; otherwise the
// value is +-(1 + fraction / 2^23) * 2^(exponent - 129).

#include <array>
#include <cstdint>

namespace zod::record {

using MbfBytes = std::array<std::uint8_t, 4>;

// Exact for every IEEE single that the format can hold. Values too small for it become 0, values
// too large become the largest it holds (keeping the sign); NaN becomes 0.
MbfBytes toMbf(float value);

// Every bit pattern is a number; the result is exact (the format's range fits a double).
double fromMbf(const MbfBytes& bytes);

}  // namespace zod::record
