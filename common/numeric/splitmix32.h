#pragma once
// splitmix32's output mix (Steele, Lea and Flood's splitmix, on 32 bits): any input, 0 and
// neighbouring numbers included, comes out as an unrelated, well-spread word. Its state advances
// by kSplitmixGamma from one output to the next.

#include <cstdint>

namespace zod::numeric {

inline constexpr std::uint32_t kSplitmixGamma = 0x9E3779B9u;

constexpr std::uint32_t splitmix32(std::uint32_t z) {
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

}  // namespace zod::numeric
