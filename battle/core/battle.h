#pragma once
// Everything one battle works on: the record handed over by set-up, the battle's own state, its
// random generator, the loaded ship shapes and the console. One value per battle, so that tests and
// benchmarks can run many battles in one process.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "battle/captain/bearing_memo.h"
#include "battle/captain/distance_weights.h"
#include "battle/captain/geometry.h"
#include "battle/core/battle_random.h"
#include "battle/core/battle_state.h"
#include "battle/core/result_memo.h"
#include "battle/core/turn_phase.h"
#include "battle/display/ship_shapes.h"
#include "battle/orders/heading_steps.h"
#include "common/console/console.h"
#include "common/files/game_dir.h"
#include "common/record/battle_record.h"

namespace zod::battle {

// Where an error was met, for the error handler's message ("Error 5 detected at 3").
enum class Place : std::int16_t {
  StartUp = 1,
  Captain = 2,
  Movement = 3,
  Boarding = 4,
  Ungrappling = 5,
  Recovery = 6,
  KeyHandler = 7,
  Display = 8,
};

// A point in screen or map units.
struct Point {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const Point&) const = default;
};

// The working values of the ship now moving, shared by the movement step and the contact tests.
struct MoveWork {
  std::int16_t currentShip = 0;
  std::int16_t moveHeading = 0;  // heading of travel: opposite the ship's heading when backing
  Point stepProbe;               // screen point one unit step ahead: the new position
  Point bowProbe;                // screen point of the new bow
  Point sternLead;               // screen point leading a ship that backs water
  std::int16_t contactShip = 0;  // the ship struck in this unit step, 0 none
  std::int16_t contactCode = 0;  // 0 nothing, 2 a ship, 3 the shore
};

struct Battle {
  Battle(console::Console& console, record::BattleRecord& battleRecord, files::GameDir directory,
         std::uint32_t seed)
      : con(console), rec(battleRecord), random(seed), gameDir(std::move(directory)) {}

  console::Console& con;
  record::BattleRecord& rec;
  BattleState state;
  BattleRandom random;
  ShipShapes shapes;
  // Shared by the battles one runner plays one after another, when it keeps one.
  ShipShapeCache* shapeCache = nullptr;
  std::array<console::CapturedImage, 10> digitImage{};  // digits 1..9
  // The computer captain's weight of each heading 1..6 for Sparta's ships 11..20 (and, with the
  // autopilot, Athens' 1..9), kept between turns.
  std::array<std::array<std::int16_t, 7>, record::kShipSlots> headingWeight{};
  files::GameDir gameDir;
  MoveWork move;
  HeadingSteps headingSteps;
  // Used instead of headingSteps when a runner of many battles lends its own: the offsets are kept
  // with the angle and ship size they came from, so one battle's are right for the next.
  HeadingSteps* headingStepsCache = nullptr;
  // Values worked out from the same operands turn after turn: the captain's bearings by the two
  // coordinate differences (the lent ones instead when a runner of many battles lends its own),
  // and quotients (a crew's share of its complement) by their operands.
  BearingMemo bearings{6};
  BearingMemo* bearingsCache = nullptr;
  ResultMemo<numeric::Single, 1024> quotients;
  // The computer captain's weights by distance; the lent ones instead when a runner of many
  // battles lends its own (they are kept with the near range and factor they came from).
  DistanceWeights distanceWeights;
  DistanceWeights* distanceWeightsCache = nullptr;
  Place place = Place::StartUp;
  // The computer captain commands Athens too (--autopilot): a demonstration, or computer against
  // computer. Off in a normal battle.
  bool autopilot = false;
  bool inErrorHandler = false;
  // Called at the end of every phase, for checks that watch a whole battle (the soak test) and
  // for the table of computer-against-computer battles; empty in the game.
  std::function<void(const Battle&, TurnPhase phase)> afterPhase;
  // Called as each key handler returns, with its event number, for checks of what handlers
  // leave behind (the tactical map tests); empty in the game.
  std::function<void(const Battle&, int event)> afterKeyHandler;
};

// a / b in single precision, from battle.quotients when these operands were divided before.
inline numeric::Single quotientOf(Battle& battle, numeric::Single a, numeric::Single b) {
  return battle.quotients.get(memoKey(a.bits(), b.bits()), [a, b] { return a / b; });
}

// Thrown once the results file is written (or could not be): the battle program is over and the
// results program comes next. Caught by the battle program's entry.
struct BattleEnded {
  bool resultsWritten = true;
  std::string resultsProblem;  // why they were not, for the results program to say
};

}  // namespace zod::battle
