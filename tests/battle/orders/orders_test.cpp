// The player's orders: the ship-number prompt, its refusals, the costs and the turn clearance.
#include <gtest/gtest.h>

#include <functional>

#include "battle/display/tactical_map.h"
#include "battle/orders/orders.h"
#include "battle/orders/probes.h"
#include "battle/orders/ship_choice.h"
#include "tests/battle/orders/battle_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {
namespace {

using testing::BattleRig;

// Plays the player's orders against a rigged battle and checks the ships, the message on row 24
// and the rest of the state. Two tables cover the order functions: a case prepares the fixture
// record, the rig is built from that record with the keys that answer the ship prompt, and give()
// issues the order. The other tests go at single steps, such as the check of a chosen number, the
// probe points and the turn clearance. The clearance tests first paint a colour on the spot that a
// ship will probe.
enum class Order { TurnLeft, TurnRight, SpeedUp, SlowDown };

// Turns an order into a direction: +1 is left or faster, -1 is right or slower. Left counts the
// heading up, so 1 becomes 2 and 6 wraps to 1.
void give(Battle& battle, Order order) {
  switch (order) {
    case Order::TurnLeft:
      return giveTurnOrder(battle, +1);
    case Order::TurnRight:
      return giveTurnOrder(battle, -1);
    case Order::SpeedUp:
      return giveSpeedOrder(battle, +1);
    case Order::SlowDown:
      return giveSpeedOrder(battle, -1);
  }
}

// A pause shows among the recorded sounds as an entry with frequency 0 and a positive duration; a
// silence of zero length does not count.
bool paused(const testing::ListeningPlatform& platform) {
  for (const auto& s : platform.sounds) {
    if (s.frequency == 0 && s.duration_us > 0) return true;
  }
  return false;
}

struct RefusalCase {
  const char* name;
  // A nullptr in the table makes an empty function, which would throw when called, so the test
  // checks it first.
  std::function<void(record::BattleRecord&)> prepare;
  const char* keys;
  Order order;
  const char* message;  // row 24 afterwards
  // Set for the grappled and the too weak ship; the other refusals in the table expect 0, even
  // where the ship exists.
  int refusedShip;
  int selectedAfter = 0;  // the backing-water refusal leaves the number standing
};

class OrderRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refused order changes no ship, charges nothing, pauses and leaves its reason on row 24.
TEST_P(OrderRefusal, ChangesNothingAndSaysWhy) {
  const RefusalCase& c = GetParam();
  record::BattleRecord rec = fixtures::fiveShipsEach();
  if (c.prepare) c.prepare(rec);
  BattleRig rig(rec, c.keys);
  // Taken once the rig stands and before the order, so that a difference can come only from the
  // order. A charge to the wrong ship would show as well.
  const auto before = rig.rec.ships;
  give(rig.battle, c.order);
  EXPECT_EQ(rig.rec.ships, before);
  EXPECT_EQ(rig.row(24), c.message);
  EXPECT_EQ(rig.battle.state.selectedShip, c.selectedAfter);
  EXPECT_EQ(rig.battle.state.refusedShip, c.refusedShip);
  EXPECT_TRUE(paused(rig.platform));
  // The left cursor key's event has to be enabled again once the refusal is over; the checks on
  // ships and message would not notice if it were not.
  EXPECT_EQ(rig.con.keyEvent(console::kEventLeft), console::KeyEventState::Enabled);
}

// One command point is too few for a turn or a speed-up, which cost 2 each; slowing down costs 1
// and so appears among the accepted orders. The weakness limit is inclusive: a strength equal to
// weakThreshold is already refused.
INSTANTIATE_TEST_SUITE_P(
    AtTheShipPrompt, OrderRefusal,
    ::testing::Values(
        // Not a ship number: silent; the turn prompt is erased, the speed prompt stays.
        RefusalCase{"Letter", nullptr, "a", Order::TurnLeft, "", 0},
        RefusalCase{"DigitZero", nullptr, "0", Order::SpeedUp, "Increase speed, which ship?", 0},
        RefusalCase{"CursorKey", nullptr, "Up", Order::TurnRight, "", 0},
        RefusalCase{"Lost", [](auto& r) { r.ships[2].strength = record::kFateAground; }, "2",
                    Order::TurnLeft, "Ship 2  aground", 0},
        RefusalCase{"Sunk", [](auto& r) { r.ships[3].strength = record::kFateSank; }, "3",
                    Order::SlowDown, "Ship 3  sank", 0},
        // Only the empty slot is reported, no command-point message after it.
        RefusalCase{"EmptySlot", nullptr, "7", Order::SpeedUp, "There is no ship 7", 0},
        RefusalCase{"Grappled", [](auto& r) { r.ships[1].grappled = -1; }, "1", Order::TurnLeft,
                    "Athens 1 grappled.", 1},
        RefusalCase{"TooWeakAtExactlyTheThreshold",
                    [](auto& r) { r.ships[4].strength = r.weakThreshold; }, "4", Order::SlowDown,
                    "Athens 4 too weak: 20", 4},
        RefusalCase{"OnePointLeftTurn", [](auto& r) { r.ships[1].commandPoints = 1; }, "1",
                    Order::TurnRight, " 1 has no more command points", 0},
        RefusalCase{"OnePointLeftSpeedUp", [](auto& r) { r.ships[1].commandPoints = 1; }, "1",
                    Order::SpeedUp, " 1 has no more command points", 0},
        RefusalCase{"MustBackWater", [](auto& r) { r.ships[5].backWaterTurns = -1; }, "5",
                    Order::SpeedUp, " 5 must continue to back water", 0, 5}),
    [](const auto& p) { return std::string(p.param.name); });

struct AcceptedCase {
  const char* name;
  // Called without a check, so a case that changes nothing passes an empty lambda, not nullptr.
  std::function<void(record::ShipState&)> prepare;
  Order order;
  // Values after the order. Speeds 3, 1 and -1 are the ram, slow and back of the messages.
  int heading, speed, commandPoints;
  const char* message;
};

class OrderAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(OrderAccepted, ChangesTheShipAndCharges) {
  const AcceptedCase& c = GetParam();
  record::BattleRecord rec = fixtures::fiveShipsEach();
  // Has to come before the rig, which is built from this record, and has to touch slot 2, the ship
  // that the key picks.
  c.prepare(rec.ships[2]);
  BattleRig rig(rec, "2");
  give(rig.battle, c.order);
  EXPECT_EQ(rig.ship(2).heading, c.heading);
  EXPECT_EQ(rig.ship(2).speed, c.speed);
  EXPECT_EQ(rig.ship(2).commandPoints, c.commandPoints);
  EXPECT_EQ(rig.row(24), c.message);
  // An accepted order leaves its ship selected, where nearly all the refusals above go back to 0.
  EXPECT_EQ(rig.battle.state.selectedShip, 2);
}

// Ships start with 5 command points, heading 1 and "moderate".
INSTANTIATE_TEST_SUITE_P(
    ToShipTwo, OrderAccepted,
    ::testing::Values(
        AcceptedCase{"LeftFromSixGivesOne", [](auto& s) { s.heading = 6; }, Order::TurnLeft, 1, 2,
                     3, ""},
        AcceptedCase{"RightFromOneGivesSix", [](auto&) {}, Order::TurnRight, 6, 2, 3, ""},
        AcceptedCase{"ShipThatMustBackWaterStillTurns", [](auto& s) { s.backWaterTurns = -1; },
                     Order::TurnLeft, 2, 2, 3, ""},
        AcceptedCase{"SpeedUp", [](auto&) {}, Order::SpeedUp, 1, 3, 3, " 2 now at ram speed"},
        AcceptedCase{"SlowDownWithOnePointLeft", [](auto& s) { s.commandPoints = 1; },
                     Order::SlowDown, 1, 1, 0, " 2 now at slow speed"},
        // Past the end of the ladder: nothing charged, the message all the same.
        AcceptedCase{"SpeedUpAtRam", [](auto& s) { s.speed = 3; }, Order::SpeedUp, 1, 3, 5,
                     " 2 now at ram speed"},
        AcceptedCase{"SlowDownAtBack", [](auto& s) { s.speed = -1; }, Order::SlowDown, 1, -1, 5,
                     " 2 now at back speed"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShipChoice, KeysTypedDuringTheMessageAreDiscarded) {
  // "3" is typed while "There is no ship 7" is shown; it must not reach the next question.
  BattleRig rig(fixtures::fiveShipsEach(), "7 3");
  giveTurnOrder(rig.battle, +1);
  EXPECT_EQ(rig.row(24), "There is no ship 7");
  // An empty poll shows that the "3" was taken out of the queue, not merely left unread.
  EXPECT_EQ(rig.con.pollKey(), "");
  EXPECT_EQ(rig.ship(3).heading, 1);
}

TEST(ShipChoice, NumberOutsideTheSlotsCountsAsAnEmptySlot) {
  BattleRig rig(fixtures::fiveShipsEach());
  std::int16_t ship = 25;
  // The variable is both input and result: it comes back as 0, yet the message still has to name
  // 25.
  checkShipChoice(rig.battle, ship);
  EXPECT_EQ(ship, 0);
  EXPECT_EQ(rig.row(24), "There is no ship 25");
  EXPECT_EQ(rig.con.keyEvent(3), console::KeyEventState::Enabled);
}

TEST(ProbePoints, StepOffsetsByHeadingAndTheLoweredBow) {
  BattleRig rig(fixtures::oneShipEach());
  const record::ShipState& s = rig.ship(1);
  // The probes are in window coordinates, so the view's origin is taken off the ship's position.
  const Point at{static_cast<std::int16_t>(s.posX - rig.rec.viewX),
                 static_cast<std::int16_t>(s.posY - rig.rec.viewY)};
  // Entry 0 is a filler, as headings run from 1 to 6. Heading 1 points right and 4 left; y grows
  // downwards, so 2 and 3 go up.
  const Point step[7] = {{}, {2, 0}, {1, -2}, {-1, -2}, {-2, 0}, {-1, 2}, {1, 2}};
  // ShipSize 13: the bow lies 7 ahead, 4 lower for headings 5 and 6.
  const int bowDy[7] = {0, 0, -6, -6, 0, 10, 10};
  // Only the entries for headings 1 and 4 are compared; the zeros at the slanted headings are
  // fillers, not expected offsets.
  const int bowDx[7] = {0, 7, 0, 0, -7, 0, 0};
  for (int h = 1; h <= 6; ++h) {
    const Probes p = probePoints(rig.battle, 1, h);
    EXPECT_EQ(p.step.x - at.x, step[h].x) << h;
    EXPECT_EQ(p.step.y - at.y, step[h].y) << h;
    EXPECT_EQ(p.bow.y - at.y, bowDy[h]) << h;
    if (h == 1 || h == 4) {
      EXPECT_EQ(p.bow.x - at.x, bowDx[h]) << h;
    }
  }
}

// --- turn clearance ---------------------------------------------

class TurnClearance : public ::testing::Test {
 protected:
  // Colours the point that the ship will test when it turns to this heading. A failed assertion
  // ends just this helper, and the calling test goes on.
  void paintAtStepProbe(BattleRig& rig, int ship, int heading, int colour) {
    const Probes p = probePoints(rig.battle, ship, heading);
    ASSERT_TRUE(rig.paintUnderShip(ship, p.step.x, p.step.y, colour));
  }
};

TEST_F(TurnClearance, TurnIntoAnotherShipIsRefusedAndGivesItsCostBack) {
  record::BattleRecord rec = fixtures::oneShipEach();
  rec.soundLevel = 10;
  BattleRig rig(rec, "1");
  paintAtStepProbe(rig, 1, 2, 2);
  // Drops what was recorded so far, so that the 800 tone looked for below must come from the
  // refused turn.
  rig.platform.sounds.clear();
  giveTurnOrder(rig.battle, +1);
  EXPECT_EQ(rig.ship(1).heading, 1);
  // Back at the full 5, although a turn that goes through leaves 3.
  EXPECT_EQ(rig.ship(1).commandPoints, 5);
  EXPECT_EQ(rig.row(24), "Turn would cause collision.");
  bool tone = false;
  for (const auto& s : rig.platform.heard()) tone = tone || s.frequency == 800;
  EXPECT_TRUE(tone);
}

TEST_F(TurnClearance, LandDoesNotRefuseATurn) {
  BattleRig rig(fixtures::oneShipEach(), "1");
  // The same point as in the collision test, with colour 3 in place of 2: the colour found there
  // decides whether the turn is refused.
  paintAtStepProbe(rig, 1, 2, 3);
  giveTurnOrder(rig.battle, +1);
  EXPECT_EQ(rig.ship(1).heading, 2);
  EXPECT_EQ(rig.ship(1).commandPoints, 3);
}

TEST_F(TurnClearance, ShipOutsideTheWindowAlwaysTurns) {
  BattleRig rig(fixtures::oneShipEach(), "1");
  rig.ship(1).posX = static_cast<std::int16_t>(rig.rec.viewX + 4);  // 4 < 5: off the safe part
  // Painted after the ship is moved, because the probe point follows posX.
  paintAtStepProbe(rig, 1, 2, 1);
  giveTurnOrder(rig.battle, +1);
  EXPECT_EQ(rig.ship(1).heading, 2);
}

TEST_F(TurnClearance, SpartanShipIsRefusedSilently) {
  BattleRig rig(fixtures::oneShipEach());
  record::ShipState& s = rig.ship(11);
  s.heading = 5;
  s.commandPoints = 0;
  paintAtStepProbe(rig, 11, 5, 1);
  toggleShipSprite(rig.battle, 11);  // off, as a turn takes it off
  // The ship already has its new heading 5 and has paid; 4 and 2 are the old heading and the cost,
  // which a refusal puts back.
  EXPECT_FALSE(testTurnClearance(rig.battle, 11, 4, 2));
  EXPECT_EQ(s.heading, 4);
  EXPECT_EQ(s.commandPoints, 2);
  EXPECT_EQ(rig.row(24), "");
}

}  // namespace
}  // namespace zod::battle
