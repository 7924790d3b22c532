// The shore test's ratio limit: on short segments, where d1 + d2 < d3 + 5 leaves room, the
// lead point grounds only while (d1 + d2) / d3 is below 1.15.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/orders/contacts.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;

struct RatioCase {
  const char* name;
  Point a, b, lead;
  bool aground;
};

void PrintTo(const RatioCase& c, std::ostream* os) {
  *os << c.name;
}

class ShoreRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ShoreRatio, GroundsOnlyBelowTheLimit) {
  const RatioCase& c = GetParam();
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.coastPointCount = 2;
  rec.coastX[1] = static_cast<std::int16_t>(c.a.x);
  rec.coastY[1] = static_cast<std::int16_t>(c.a.y);
  rec.coastX[2] = static_cast<std::int16_t>(c.b.x);
  rec.coastY[2] = static_cast<std::int16_t>(c.b.y);
  BattleRig rig(rec);
  rig.battle.move.contactCode = kNoContact;
  testShoreContact(rig.battle, c.lead);
  EXPECT_EQ(rig.battle.move.contactCode, c.aground ? kShoreContact : kNoContact);
}

// Segment (100, 100)-(124, 118) is 30 long, so d1 + d2 < 35 lets ratios up to 1.167 through;
// (100, 100)-(120, 120) is 28.28 long, d1 + d2 < 33.28 lets them up to 1.177 through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShoreRatio,
    ::testing::Values(
        // 10.20 + 23.41 = 33.61: ratio 1.120.
        RatioCase{"Ratio112", {100, 100}, {124, 118}, {102, 110}, true},
        // 2.24 + 31.06 = 33.30: ratio 1.110.
        RatioCase{"Ratio111", {100, 100}, {124, 118}, {98, 101}, true},
        // 18.79 + 16.03 = 34.82: ratio 1.161.
        RatioCase{"Ratio116OnTheLongerSegment", {100, 100}, {124, 118}, {108, 117}, false},
        // 3.61 + 29.21 = 32.81: ratio 1.160.
        RatioCase{"Ratio116", {100, 100}, {120, 120}, {97, 102}, false},
        // 14.14 + 18.97 = 33.12: ratio 1.171.
        RatioCase{"Ratio117", {100, 100}, {120, 120}, {102, 114}, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zod::battle
