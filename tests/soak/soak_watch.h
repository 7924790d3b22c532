#pragma once
// Watches one battle from the end of every phase: the loss tallies, every record field in its
// range, lost ships that stay lost, the fates agreeing with the tallies. Counts turns and stops a
// battle that reaches the turn bound.

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/core/battle.h"
#include "common/app/session.h"
#include "common/record/battle_record.h"

namespace zod::soak {

// A check failed: what, after which phase, in which turn.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown from the observer when a battle reaches the turn bound with both sides still in play.
struct TurnBoundReached {
  std::string ships;  // the ships afloat then: number, strength, speed, heading, endurance, place
};

enum class Ending {
  AthensWon,
  SpartaWon,
  BothFleetsLost,
  Surrendered,
  Aborted,     // F10 twice in a turn
  KeysRanOut,  // the script ended and the battle went on by itself for two hours of game time
  TurnBound,
  Failed,
};
inline constexpr std::size_t kEndings = 8;
const char* endingName(Ending ending);

class BattleWatch {
 public:
  explicit BattleWatch(int turnBound) : turnBound_(turnBound) {}

  // The record as set-up handed it over.
  void start(const record::BattleRecord& rec);
  // The observer: throws Fault or TurnBoundReached.
  void afterPhase(const battle::Battle& battle, battle::TurnPhase phase);
  // The battle has ended through the final report: the way it ended, or Fault.
  Ending ended(const battle::Battle& battle) const;

  int turns() const { return turns_; }

 private:
  void fail(const std::string& what) const;
  void checkShips(const record::BattleRecord& rec);

  int turnBound_;
  int turns_ = 0;
  std::optional<battle::TurnPhase> phase_;  // none yet: the hand-over
  bool surrendered_ = false;
  std::array<std::int16_t, record::kShipSlots> lastStrength_{};
  std::array<std::int16_t, record::kSides> lastScore_{};
};

// One battle as the soak saw it.
struct BattleOutcome {
  Ending ending = Ending::Failed;
  int turns = 0;
  int scenarioNumber = 0;
  int campaignStage = 0;
  std::string fault;         // when Failed
  std::string shipsAtBound;  // when stopped at the turn bound
};

// What the watched programs of one session saw.
struct SessionLog {
  int turnBound = 0;
  std::vector<BattleOutcome> battles;
  std::vector<std::string> errorReports;  // "Error 5 detected at 3" from the battle's handler
  std::vector<std::string> faults;        // outside any battle (set-up, results)
};

// The battle program as the game runs it, with a BattleWatch on every phase and the error
// handler's reports logged; like the game's, it releases the console's key events on every way
// out, since its handlers refer to a battle that is then gone.
app::ProgramId runWatchedBattle(app::Session& session, SessionLog& log);
// The results program, after checking that the battle's results (and the campaign file after a
// campaign battle) can be read.
app::ProgramId runCheckedResults(app::Session& session, SessionLog& log);

}  // namespace zod::soak
