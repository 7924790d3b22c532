#pragma once
// The battle's one random generator: seeded once per battle, every draw a uniform float in [0, 1).
// xoshiro128** (Blackman and Vigna), seeded through splitmix32 so that any seed, 0 included,
// gives a good state. A draw is the top 24 bits of the next output over 2^24: every float it
// yields is exact and below 1.
//
// For tests and replays, draws can be queued: they are handed out first, in order, before the
// generator's own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/numeric/single.h"
#include "common/numeric/splitmix32.h"

namespace zod::battle {

class BattleRandom {
 public:
  explicit BattleRandom(std::uint32_t seed = 0) {
    std::uint32_t z = seed;
    for (auto& word : state_) {
      z += numeric::kSplitmixGamma;
      word = numeric::splitmix32(z);
    }
  }

  // One fresh draw in [0, 1).
  float draw() {
    ++drawCount_;
    if (queuedNext_ < queued_.size()) return queued_[queuedNext_++];
    return static_cast<float>(next() >> 8) * 0x1p-24f;
  }

  // The same draw as the interpreter's single-precision real, which holds it exactly.
  numeric::Single drawSingle() { return numeric::Single::fromFloat(draw()); }

  // Draws made so far, queued ones included.
  std::uint64_t drawCount() const { return drawCount_; }

  // Values the next draws return, in order; each must lie in [0, 1).
  void queueDraws(std::initializer_list<float> values) {
    for (float v : values) queued_.push_back(v);
  }
  std::size_t queuedLeft() const { return queued_.size() - queuedNext_; }

 private:
  static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

  std::uint32_t next() {
    const std::uint32_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
  }

  std::uint32_t state_[4] = {};
  std::vector<float> queued_;
  std::size_t queuedNext_ = 0;
  std::uint64_t drawCount_ = 0;
};

}  // namespace zod::battle
