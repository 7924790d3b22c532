#include "battle/orders/movement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "battle/combat/combat_values.h"
#include "battle/combat/ship_contact.h"
#include "battle/core/key_groups.h"
#include "battle/display/message_line.h"
#include "battle/display/sounds.h"
#include "battle/display/tactical_map.h"
#include "battle/orders/contacts.h"
#include "battle/orders/probes.h"
#include "battle/orders/rowing_share.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using record::Attribute;

const std::array<std::int16_t, record::kAttributes>& attributesOf(const Battle& battle, int ship) {
  return battle.rec.sideAttribute[static_cast<std::size_t>(record::sideOfShip(ship))];
}

// Rowing and resting change endurance, which never rises above the side's full endurance; an
// exhausted ship cannot go faster than slow.
void tireOrRest(Battle& battle, record::ShipState& s, int ship) {
  const int change = battle.rec.fatigueRate[record::speedIndex(s.speed)];
  const int full = attributesOf(battle, ship)[Attribute::Endurance];
  s.endurance = numeric::saturate16(std::min(s.endurance + change, full));
  if (s.endurance < 3 && s.speed > record::kSpeedSlow) s.speed = record::kSpeedSlow;
}

// One draw: true when enough rowers pull this movement step. A full crew always rows.
bool rowersPull(Battle& battle, const record::ShipState& s, int ship) {
  const float draw = battle.random.draw();  // drawn whatever decides
  const int full = attributesOf(battle, ship)[Attribute::Rowers];
  if (full <= 0) return true;  // a side without rowers is not held back by them
  // A share of 1 or more is never below a draw; no quotient of rowers + 1 >= full is below 1.
  const int pulling = s.rowers + 1;
  if (pulling >= full) return true;
  return drawAtMostShare(draw, pulling, full, [&battle, pulling, full] {
    return quotientOf(battle, numeric::Single::fromInt(pulling), numeric::Single::fromInt(full));
  });
}

std::int16_t travelHeading(const record::ShipState& s) {
  if (s.speed > 0) return s.heading;
  const int back = s.heading - 3;
  return static_cast<std::int16_t>(back < 1 ? s.heading + 3 : back);
}

Point toMap(Point view, Point screen) {
  return {numeric::saturate16(view.x + screen.x), numeric::saturate16(view.y + screen.y)};
}

// A ship moves at most 9 unit steps (3 x ramming speed); a longer move is planned in parts.
constexpr int kPlannedSteps = 9;

// The unit steps of a move, worked out before the first. Nothing else moves while a ship moves,
// the view stays where it is, and a contact ends the move; a rake only slows the raker, from
// moderate or more, so its speed keeps its sign. Where each step takes the ship is known
// beforehand, and so are the lead points it touches with: the ships and coast segments near none
// of them are set aside once for the whole move.
struct PlannedSteps {
  int count = 0;
  bool backing = false;  // leading with the stern (speed below 0)
  Point view;
  HeadingOffsets* offsets = nullptr;
  // The points ahead of the ship's position before each step, x and y apart: only the step
  // point of one leads to the next, so that chain is all that is waited on. With uniform steps
  // and nothing near, only the first and last are filled, and only the last is read.
  std::array<AheadX, kPlannedSteps> x;
  std::array<AheadY, kPlannedSteps> y;
  ShipList ships;
  CoastSegments coast;
  CoastBound coastBound;  // of the whole phase: only set-up writes the coast
  bool nothingNear() const { return ships.count == 0 && coast.count == 0; }
};

// The screen coordinate of the map point view + step as stored: the step itself unless the
// store saturates. The test is off the chain of steps, which only a rare saturation breaks.
int storedScreenCoordinate(int view, int step) {
  const int map = view + step;
  if (map == numeric::saturate16(map)) [[likely]]
    return step;
  return numeric::saturate16(map) - view;
}

// Whether `count` unit steps from screen coordinate `from` each add the offsets' uniform step
// `delta`: every coordinate stepped from and to is kept (they go one way, so the first and the
// last tell) and no map coordinate saturates.
bool stepsStayUniform(int view, int from, int delta, int count) {
  const int last = from + count * delta;
  return HeadingOffsets::isKept(from) && HeadingOffsets::isKept(last) &&
         view + last == numeric::saturate16(view + last);
}

// The points ahead of each step, each step taken from where the one before leaves the ship.
void chainSteps(Point view, int x, int y, HeadingOffsets& offsets, int count, PlannedSteps& plan) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    const AheadX ax = offsets.aheadX(x);
    const AheadY ay = offsets.aheadY(y);
    plan.x[i] = ax;
    plan.y[i] = ay;
    x = storedScreenCoordinate(view.x, ax.step);
    y = storedScreenCoordinate(view.y, ay.step);
  }
}

// Where unit step i of the plan takes the ship, with the points it probes.
struct PlannedStep {
  Probes probes;   // screen points
  Point position;  // map point
};

PlannedStep plannedStep(const PlannedSteps& plan, int i) {
  const AheadX& x = plan.x[static_cast<std::size_t>(i)];
  const AheadY& y = plan.y[static_cast<std::size_t>(i)];
  const Point step{x.step, y.step};
  return {{step, {x.reach, y.bow}}, toMap(plan.view, step)};
}

// The screen point that leads the ship in step i: backing water, the one beyond its new position.
Point leadPoint(const PlannedSteps& plan, int i) {
  const Probes probes = plannedStep(plan, i).probes;
  return plan.backing ? sternLeadPoint(*plan.offsets, probes.step) : probes.bow;
}

// The next `count` unit steps of ship from where it lies now.
void planSteps(const Battle& battle, const record::ShipState& s, int ship, HeadingOffsets& offsets,
               int count, PlannedSteps& plan) {
  const record::BattleRecord& rec = battle.rec;
  plan.count = count;
  plan.backing = s.speed < 0;
  const Point view{rec.viewX, rec.viewY};
  plan.view = view;
  plan.offsets = &offsets;
  const int x = s.posX - view.x;
  const int y = s.posY - view.y;
  const bool uniform = offsets.stepsUniformly() &&
                       stepsStayUniform(view.x, x, offsets.uniformStepX(), count) &&
                       stepsStayUniform(view.y, y, offsets.uniformStepY(), count);
  // Uniform steps are asked apart, none waiting on the one before; the box needs only the first
  // and the last, and the steps between are asked only when something is near.
  const auto askUniformStep = [&](int i) {
    plan.x[static_cast<std::size_t>(i)] = offsets.aheadX(x + i * offsets.uniformStepX());
    plan.y[static_cast<std::size_t>(i)] = offsets.aheadY(y + i * offsets.uniformStepY());
  };
  if (uniform) {
    askUniformStep(0);
    askUniformStep(count - 1);
  } else {
    chainSteps(view, x, y, offsets, count, plan);
  }
  // The box of the lead points on the screen. A step, a lead point and the shift onto the map
  // each only grow with the point they are taken from, so the steps go one way in each axis and
  // the first and last lead points are the box's corners.
  const Point first = leadPoint(plan, 0);
  const Point last = leadPoint(plan, count - 1);
  const Point low{std::min(first.x, last.x), std::min(first.y, last.y)};
  const Point high{std::max(first.x, last.x), std::max(first.y, last.y)};
  const MapBox leads{toMap(view, low), toMap(view, high)};
  listShipsNearBox(rec, ship, leads.low, leads.high, plan.ships);
  if (plan.coastBound.meets(leads)) {
    listCoastWithinReach(rec, leads, plan.coast);
  } else {
    plan.coast.count = 0;
  }
  if (uniform && !plan.nothingNear()) {
    for (int i = 1; i < count - 1; ++i) askUniformStep(i);
  }
}

// Unit step n of the plan for battle.move.currentShip; returns true when it touched something.
bool unitStep(Battle& battle, record::ShipState& s, const PlannedSteps& plan, int n) {
  MoveWork& move = battle.move;
  const PlannedStep p = plannedStep(plan, n);
  move.stepProbe = p.probes.step;
  move.bowProbe = p.probes.bow;
  if (plan.backing) move.sternLead = sternLeadPoint(*plan.offsets, p.probes.step);
  s.posX = p.position.x;
  s.posY = p.position.y;
  // The bow is taken from before the step; backing water it lies on the side travelled to.
  const Point bow = toMap(plan.view, p.probes.bow);
  s.bowX = bow.x;
  s.bowY = bow.y;
  const Point lead = plan.backing ? toMap(plan.view, move.sternLead) : bow;
  move.contactCode = kNoContact;
  // With no ship near, nothing can be struck or raked.
  if (plan.ships.count > 0) {
    checkShipContact(battle, move.currentShip, lead, plan.ships);
  } else {
    move.contactShip = 0;
  }
  if (move.contactShip > 0) {
    move.contactCode = kShipContact;
  } else if (plan.coast.count > 0) {
    testShoreContact(battle, lead, plan.coast);
  }
  if (move.contactCode == kNoContact) return false;
  resolveContact(battle);
  return true;
}

// The unit steps of one move, until the first contact; `plan` is room for its plans.
void makeUnitSteps(Battle& battle, record::ShipState& s, int ship, int unitSteps,
                   PlannedSteps& plan) {
  HeadingOffsets& offsets = headingOffsetsOf(battle, ship, battle.move.moveHeading);
  for (int done = 0; done < unitSteps; done += plan.count) {
    planSteps(battle, s, ship, offsets, std::min(unitSteps - done, kPlannedSteps), plan);
    // Steps with nothing near touch nothing, and nothing between them is seen: the ship can go
    // straight to where the last one leaves it.
    const bool nothingNear = plan.nothingNear();
    for (int n = nothingNear ? plan.count - 1 : 0; n < plan.count; ++n) {
      if (unitStep(battle, s, plan, n)) return;
    }
  }
}

void moveShip(Battle& battle, int ship, PlannedSteps& plan) {
  record::BattleRecord& rec = battle.rec;
  record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  // Also skips empty slots and lost ships; a ship at exactly the threshold still moves.
  if (s.strength < rec.weakThreshold || s.grappled != 0) return;
  movementStepTone(battle);
  tireOrRest(battle, s, ship);
  if (s.speed == record::kSpeedRest) return;
  if (!rowersPull(battle, s, ship)) return;
  MoveWork& move = battle.move;
  move.moveHeading = travelHeading(s);
  // No drawing handler may run while the ship is off the map.
  suspendKeyEvents(battle.con);
  toggleShipSprite(battle, ship);
  makeUnitSteps(battle, s, ship, 3 * std::abs(static_cast<int>(s.speed)), plan);
  toggleShipSprite(battle, ship);
  enableKeyEvents(battle.con);
}

// One movement step with the coast's bound known.
void moveEveryShip(Battle& battle, const CoastBound& coastBound) {
  PlannedSteps plan;  // made once: each move plans afresh in it
  plan.coastBound = coastBound;
  for (int ship = record::kFirstShip; ship <= record::kLastShip; ++ship) {
    battle.move.currentShip = static_cast<std::int16_t>(ship);
    moveShip(battle, ship, plan);
  }
}

}  // namespace

int movementWaitIterations(int speedOfPlay) {
  if (speedOfPlay >= 5) return 0;
  // (4.5 - speedOfPlay) x 4000 is the whole number 18000 - 4000 speedOfPlay: nothing to round.
  const long long iterations = 18000 - 4000LL * speedOfPlay;
  return static_cast<int>(std::min<long long>(iterations, std::numeric_limits<int>::max()));
}

void runMovementPhase(Battle& battle) {
  record::BattleRecord& rec = battle.rec;
  printMessage(battle.con, kStatusRow, {"Movement phase...."});
  const CoastBound coastBound = coastBoundOf(rec);
  for (int step = 0; step < rec.speedOfPlay; ++step) {
    // The wait is the player's time to give orders: key events are live in it.
    if (rec.speedOfPlay < 5) battle.con.delay(movementWaitIterations(rec.speedOfPlay));
    flashShipNumbers(battle);
    moveEveryShip(battle, coastBound);
    const int athens = std::clamp<int>(rec.fleetSize[record::kAthens], 0, record::kMaxFleetSize);
    for (int ship = 1; ship <= athens; ++ship) {
      rec.ships[static_cast<std::size_t>(ship)].commandPoints = rec.commandPointsPerStep;
    }
  }
}

}  // namespace zod::battle
