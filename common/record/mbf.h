#pragma once
// The score's four bytes in the high-score file: the interpreter's single-precision real
// (common/numeric/single.h, which knows the format), as its BASIC stored one in random files.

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
