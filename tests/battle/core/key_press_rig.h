#pragma once
// Runs one turn of a battle with one key pressed at one console point, and checks what every key
// handler leaves behind: the tactical map must be what a fresh redraw of the ships where they now
// are would show.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/battle.h"

namespace zod::battle::testing {

// Everything a turn starts from, taken from a battle between two turns.
struct TurnStart {
  record::BattleRecord rec;
  BattleState state;
  BattleRandom random;
  std::array<std::array<std::int16_t, 7>, record::kShipSlots> headingWeight{};
  MoveWork move;
  bool autopilot = false;
  ShipShapes shapes;
  std::array<console::CapturedImage, 10> digitImage{};
};

// A battle from its record, played turn by turn with no keys.
class KeylessBattle {
 public:
  // With autopilot the computer commands Athens too, so that the fleets meet without orders.
  KeylessBattle(record::BattleRecord rec, std::uint32_t seed, std::filesystem::path gameDir,
                bool autopilot = true);
  ~KeylessBattle();
  KeylessBattle(const KeylessBattle&) = delete;
  KeylessBattle& operator=(const KeylessBattle&) = delete;

  // False once the battle has ended.
  bool playTurn();
  TurnStart snapshot() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool over_ = false;
};

// The differences from a fresh redraw that the game keeps on purpose: a ship that ran aground
// stays drawn where it struck until the next full redraw. (A sprite that does not fit wholly in
// the window is neither drawn nor erased, by the fresh redraw alike, so it needs no allowance.)
// Empty when the tactical map of `live` is such a redraw; else what differs.
std::string mapDifference(const Battle& live);

struct KeyRun {
  std::vector<std::string> faults;  // each: where, and what differed
  int handlersRun = 0;              // of the key pressed
  std::int64_t turnBegin = 0;       // console points where the turn began and ended
  std::int64_t turnEnd = 0;
  bool battleEnded = false;
  std::string ramRowAtPress;  // text row 23 as the key was pressed, when asked for
};

// One turn from `start` on a fresh headless console, with `key` (a key token) pressed in the
// step of console point `point` (none when negative) and `answer` given to every question the
// handler asks. The map is checked as each handler returns and when the turn is over. With
// seePress, the screen is dumped as the key is pressed and ramRowAtPress filled from it.
KeyRun runTurnWithKey(const TurnStart& start, const std::filesystem::path& gameDir,
                      const std::string& key, std::int64_t point, const std::string& answer = "1",
                      bool seePress = false);

}  // namespace zod::battle::testing
