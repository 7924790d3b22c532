// The rowing chance decides every draw as the single-precision share does: for every crew up to
// some size, and random ones up to the largest, with draws on the share, beside it and around
// the margin of the exact share.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "battle/orders/rowing_share.h"

namespace zod::battle {
namespace {

using numeric::Single;

// Draws that test the share q of pulling / full hardest.
std::vector<float> drawsAround(Single q, int pulling, int full) {
  std::vector<float> draws{0.0f, 0.5f, 1.0f - 0x1p-24f, q.toFloat()};
  if (!q.isZero()) {
    draws.push_back(Single::fromBits(q.bits() + 1).toFloat());
    draws.push_back(Single::fromBits(q.bits() - 1).toFloat());
  }
  const double share = static_cast<double>(pulling) / full;
  for (const double edge : {share * (1 - 0x1p-20), share * (1 + 0x1p-20)}) {
    const auto f = static_cast<float>(edge);
    draws.insert(draws.end(), {f, std::nextafter(f, 0.0f), std::nextafter(f, 2.0f)});
  }
  return draws;
}

struct Tally {
  long long asked = 0;    // the quotient needed
  long long decided = 0;  // the exact share enough
};

void expectAsTheQuotient(int pulling, int full, Tally& tally) {
  const Single q = Single::fromInt(pulling) / Single::fromInt(full);
  if (pulling >= 1) {
    const double share = static_cast<double>(pulling) / full;
    ASSERT_LE(std::abs(q.toDouble() - share), share * 0x1p-22) << pulling << " / " << full;
  }
  for (const float draw : drawsAround(q, pulling, full)) {
    bool asked = false;
    const bool atMost = drawAtMostShare(draw, pulling, full, [&asked, q] {
      asked = true;
      return q;
    });
    ASSERT_EQ(atMost, !(Single::fromFloat(draw) > q))
        << "draw " << draw << " against " << pulling << " / " << full;
    ++(asked ? tally.asked : tally.decided);
  }
}

TEST(RowingShare, EveryDrawAsTheSinglePrecisionShare) {
  Tally tally;
  for (int full = 1; full <= 1200; ++full) {
    for (int pulling = -3; pulling < full; ++pulling) expectAsTheQuotient(pulling, full, tally);
  }
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> anyFull(1, 32767);
  for (int n = 0; n < 300000; ++n) {
    const int full = anyFull(random);
    expectAsTheQuotient(std::uniform_int_distribution<int>(-32767, full - 1)(random), full, tally);
  }
  // Draws on and beside the share need the quotient; most others do not.
  EXPECT_GT(tally.asked, 1000000);
  EXPECT_GT(tally.decided, 4000000);
}

}  // namespace
}  // namespace zod::battle
