/*
 * Plays a battle and its results under checks and sorts each way a battle can stop into an Ending.
 * runWatchedBattle takes the record from set-up and hangs a BattleWatch on the battle, which
 * compares every phase with the one before. The turn loop ends only by an exception, thrown by the
 * battle or by the watch, and the handlers turn it into one BattleOutcome in the log. The watch
 * must see the record before the first phase, since later checks need its strengths and scores.
 * Results follow only a battle that passed its final checks.
 */
#include "tests/soak/soak_watch.h"

#include "battle/core/function_keys.h"
#include "battle/core/tally_check.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/strategic_map.h"
#include "common/record/record_file.h"
#include "results/results_program.h"

namespace zod::soak {
namespace {

using record::Tally;

using battle::TurnPhase;
constexpr int kMostCommandPoints = 5;  // what deployment gives every ship

std::string shipText(int n) {
  return "ship " + std::to_string(n);
}

}  // namespace

// The switch has no default, so a compiler can warn about an ending without a name. Failed, like a
// value outside the enum, gets the last return.
const char* endingName(Ending ending) {
  switch (ending) {
    case Ending::AthensWon:
      return "Athens won (Sparta has no ship in play)";
    case Ending::SpartaWon:
      return "Sparta won (Athens has no ship in play)";
    case Ending::BothFleetsLost:
      return "both fleets lost in one turn";
    case Ending::Surrendered:
      return "Athens surrendered (F7)";
    case Ending::Aborted:
      return "aborted (F10 twice)";
    case Ending::KeysRanOut:
      return "keys ran out, went on by itself too long";
    case Ending::TurnBound:
      return "stopped at the turn bound";
    case Ending::Failed:
      break;
  }
  return "failed";
}

// Always throws, so callers need no return after it. turns_ counts finished turns and the checks
// run before it rises: a fault in the first turn's Recovery reads "turn 1".
void BattleWatch::fail(const std::string& what) const {
  const char* after = phase_ ? battle::turnPhaseName(*phase_) : "the hand-over";
  throw Fault(what + " (after " + after + ", turn " + std::to_string(turns_ + 1) + ")");
}

// Sets the values the first phase is compared with. A record already out of range is blamed on the
// hand-over, as phase_ is still empty.
void BattleWatch::start(const record::BattleRecord& rec) {
  std::string problem;
  if (!record::checkRecord(rec, problem)) fail("record: " + problem);
  for (std::size_t n = 0; n < record::kShipSlots; ++n) lastStrength_[n] = rec.ships[n].strength;
  lastScore_ = rec.sideScore;
}

// A lost ship never returns and keeps its fate; an empty slot stays empty; each fate is counted
// in its tally; an afloat ship stays within its side's full strength and endurance.
void BattleWatch::checkShips(const record::BattleRecord& rec) {
  // Counted afresh from the ships, then compared with the tallies the battle keeps.
  std::array<int, record::kSides> afloat{}, stranded{}, sunkOrCaptured{};
  for (int n = record::kFirstShip; n <= record::kLastShip; ++n) {
    const auto k = static_cast<std::size_t>(n);
    const record::ShipState& s = rec.ships[k];
    // Strength doubles as the slot's status: 1 or more is afloat, 0 is an empty slot, below 0 is a
    // fate.
    const std::int16_t before = lastStrength_[k];
    if (before == 0 && s.strength != 0) {
      fail(shipText(n) + ": an empty slot now has strength " + std::to_string(s.strength));
    }
    // Catches a change from one fate to another as well as a ship that comes back.
    if (before < 0 && s.strength != before) {
      fail(shipText(n) + " was lost with fate " + std::to_string(before) +
           " and now has strength " + std::to_string(s.strength));
    }
    // Stored only after both comparisons, which would otherwise compare the new value with itself.
    lastStrength_[k] = s.strength;
    const auto side = static_cast<std::size_t>(record::sideOfShip(n));
    const auto& full = rec.sideAttribute[side];
    // A slot of strength 0 matches none of these branches and is counted nowhere.
    if (s.strength >= 1) {
      ++afloat[side];
      // Orders are charged only in whole and refunded what they were charged; refills set 2.
      if (s.commandPoints < 0 || s.commandPoints > kMostCommandPoints) {
        fail(shipText(n) + ": commandPoints " + std::to_string(s.commandPoints));
      }
      if (s.marines < 0) fail(shipText(n) + ": marines " + std::to_string(s.marines));
      // A ram may leave rowers below 0 until the recovery phase lifts them to a tenth of the full
      // complement.
      if (s.rowers < 0 && phase_ == TurnPhase::Recovery) {
        fail(shipText(n) + ": rowers " + std::to_string(s.rowers));
      }
      if (s.strength > full[record::Attribute::Strength]) {
        fail(shipText(n) + ": strength " + std::to_string(s.strength) + " above its side's full " +
             std::to_string(full[record::Attribute::Strength]));
      }
      if (s.endurance > full[record::Attribute::Endurance]) {
        fail(shipText(n) + ": endurance " + std::to_string(s.endurance) +
             " above its side's full " + std::to_string(full[record::Attribute::Endurance]));
      }
    } else if (s.strength == record::kFateLeftMap || s.strength == record::kFateAground) {
      ++stranded[side];
    } else if (s.strength == record::kFateSank || s.strength == record::kFateCaptured) {
      ++sunkOrCaptured[side];
    }
  }
  for (std::size_t side = record::kAthens; side <= record::kSparta; ++side) {
    const auto& t = rec.lossTally;
    const std::string of = " of side " + std::to_string(side);
    // The two must be equal: a tally of 5 with 4 ships afloat fails, and so does 4 with 5.
    if (t[Tally::InPlay][side] != afloat[side]) {
      fail("lossTally[4]" + of + " is " + std::to_string(t[Tally::InPlay][side]) + " but " +
           std::to_string(afloat[side]) + " ships are afloat");
    }
    if (t[Tally::LeftMapOrAground][side] != stranded[side]) {
      fail("lossTally[3]" + of + " is " + std::to_string(t[Tally::LeftMapOrAground][side]) +
           " but " + std::to_string(stranded[side]) + " ships left the map or ran aground");
    }
    // Only the sum is compared. Two ships sunk and one captured agree with tallies of 1 and 2, as
    // both make 3.
    if (t[Tally::SunkOrSurrendered][side] + t[Tally::CapturedByBoarding][side] !=
        sunkOrCaptured[side]) {
      fail("lossTally[2] + lossTally[6]" + of + " is " +
           std::to_string(t[Tally::SunkOrSurrendered][side] + t[Tally::CapturedByBoarding][side]) +
           " but " + std::to_string(sunkOrCaptured[side]) + " ships sank or were captured");
    }
  }
}

// phase_ is set first, so that every failure below names this phase and not the last one.
void BattleWatch::afterPhase(const battle::Battle& battle, TurnPhase phase) {
  phase_ = phase;
  const record::BattleRecord& rec = battle.rec;
  const std::string tallies = battle::tallyProblem(rec);
  if (!tallies.empty()) fail("loss tallies: " + tallies);
  std::string problem;
  if (!record::checkRecord(rec, problem)) fail("record: " + problem);
  checkShips(rec);

  const battle::BattleState& state = battle.state;
  // Checked before the loop, which uses the count as the limit of its index; entries are numbered
  // from 1.
  if (state.grapplePairCount < 0 || state.grapplePairCount > battle::kGrappleCapacity) {
    fail("grapplePairCount is " + std::to_string(state.grapplePairCount));
  }
  for (int i = 1; i <= state.grapplePairCount; ++i) {
    const int a = state.grappleShipA[static_cast<std::size_t>(i)];
    const int b = state.grappleShipB[static_cast<std::size_t>(i)];
    // An entry whose first ship is 0 is passed over. Otherwise the lower number must come first: 3
    // and 9 pass, while 9 and 3 or 3 and 3 fail.
    if (a != 0 && !(a >= record::kFirstShip && a < b && b <= record::kLastShip)) {
      fail("grapple entry " + std::to_string(i) + " links ships " + std::to_string(a) + " and " +
           std::to_string(b));
    }
  }
  // A score may stay or rise from one phase to the next, never fall.
  for (std::size_t side = record::kAthens; side <= record::kSparta; ++side) {
    if (rec.sideScore[side] < lastScore_[side]) {
      fail("sideScore[" + std::to_string(side) + "] fell from " + std::to_string(lastScore_[side]) +
           " to " + std::to_string(rec.sideScore[side]));
    }
  }
  lastScore_ = rec.sideScore;

  // Remembered for ended(), since the tallies alone would look like a Spartan victory.
  if (phase == TurnPhase::Surrender) surrendered_ = true;
  // Recovery closes a turn: with a bound of 400 the battle is stopped after its 400th.
  if (phase == TurnPhase::Recovery) {
    ++turns_;
    const auto& inPlay = rec.lossTally[Tally::InPlay];
    // With a side out of play the battle is left to end by itself, so a win in the last allowed
    // turn counts as a win.
    const bool ending = inPlay[record::kAthens] == 0 || inPlay[record::kSparta] == 0;
    if (turns_ >= turnBound_ && !ending) {
      TurnBoundReached bound;
      for (int n = record::kFirstShip; n <= record::kLastShip; ++n) {
        const record::ShipState& s = rec.ships[static_cast<std::size_t>(n)];
        if (s.strength < 1) continue;
        // Each ship begins with a space, as in " 3:40/2/90/5@12,7", so runSession can append the
        // text straight to its legend.
        bound.ships += " " + std::to_string(n) + ":" + std::to_string(s.strength) + "/" +
                       std::to_string(s.speed) + "/" + std::to_string(s.heading) + "/" +
                       std::to_string(s.endurance) + "@" + std::to_string(s.posX) + "," +
                       std::to_string(s.posY);
      }
      throw bound;
    }
  }
}

Ending BattleWatch::ended(const battle::Battle& battle) const {
  const auto& inPlay = battle.rec.lossTally[Tally::InPlay];
  // Reaching the final report without battleOver at -1 is itself a fault.
  if (battle.state.battleOver != -1) fail("the battle ended with battleOver 0");
  // Comes before the tallies are judged: a surrender leaves Athens with no ship in play, which
  // below would read as SpartaWon.
  if (surrendered_) {
    if (inPlay[record::kAthens] != 0) fail("Athens surrendered but keeps ships in play");
    return Ending::Surrendered;
  }
  const bool athens = inPlay[record::kAthens] > 0, sparta = inPlay[record::kSparta] > 0;
  if (athens && sparta) fail("the battle ended with both sides in play");
  // At most one side is left here. Athens 0 and Sparta 3 gives SpartaWon; 0 and 0 gives
  // BothFleetsLost.
  return athens ? Ending::AthensWon : sparta ? Ending::SpartaWon : Ending::BothFleetsLost;
}

namespace {

// The results file must hold what the battle ended with.
void checkResultsFile(const app::Session& session, const record::BattleRecord& rec) {
  // Reads the file back from the game directory, so the check covers both writing and reading it.
  record::BattleResults read;
  std::string error;
  if (!record::readResultsFile(files::GameDir(session.options.gameDir), read, error)) {
    throw Fault("results file: " + error);
  }
  if (read.sideScore[1] != rec.sideScore[1] || read.sideScore[2] != rec.sideScore[2]) {
    throw Fault("results file: the scores differ from the battle's");
  }
  // Steps through the kinds by number, so it relies on those from AtStart to CapturedByBoarding
  // having consecutive values.
  for (std::size_t kind = Tally::AtStart; kind <= Tally::CapturedByBoarding; ++kind) {
    for (std::size_t side = record::kAthens; side <= record::kSparta; ++side) {
      if (read.lossTally[kind][side] != rec.lossTally[kind][side]) {
        throw Fault("results file: lossTally[" + std::to_string(kind) + "][" +
                    std::to_string(side) + "] differs from the battle's");
      }
    }
  }
}

// Releases the console's key events on every way out of the battle, as the battle program does.
struct ReleaseKeyEvents {
  // Work done in a destructor also covers the path that rethrows below.
  console::Console& con;
  ~ReleaseKeyEvents() { con.releaseKeyEvents(); }
};

}  // namespace

// Every path adds exactly one outcome to the log.
app::ProgramId runWatchedBattle(app::Session& session, SessionLog& log) {
  BattleOutcome outcome;
  // The outcome needs only its text here, because its ending is Failed from the start.
  if (!session.handover) {
    outcome.fault = "set-up handed over no record";
    log.battles.push_back(outcome);
    return app::ProgramId::End;
  }
  // As the battle program takes it: the record moves out of the hand-over.
  record::BattleRecord rec = std::move(*session.handover);
  // Moving the record out leaves the optional still engaged; without the reset a later battle
  // would take the emptied record for a new hand-over.
  session.handover.reset();
  outcome.scenarioNumber = rec.scenarioNumber;
  outcome.campaignStage = rec.campaignStage;
  const std::uint32_t seed = app::nextBattleSeed(session);
  battle::Battle battle(session.console, rec, files::GameDir(session.options.gameDir), seed);
  // Declared after battle and so destroyed before it: the key events are released while the battle
  // their handlers refer to still exists.
  const ReleaseKeyEvents release{session.console};
  BattleWatch watch(log.turnBound);
  battle.afterPhase = [&watch](const battle::Battle& b, TurnPhase phase) {
    watch.afterPhase(b, phase);
  };
  // The outcome is copied into the log here, so its other fields must be filled in before the
  // call.
  auto finish = [&](Ending ending, std::string fault = {}) {
    outcome.ending = ending;
    outcome.turns = watch.turns();
    outcome.fault = std::move(fault);
    log.battles.push_back(outcome);
  };
  try {
    watch.start(rec);
    // runBattle's steps, with the error handler's reports logged on their way to it.
    battle::startBattle(battle);
    // The report is logged before it is passed on, so it is kept whatever reportError does.
    battle.con.setErrorHandler([&battle, &log](int error) {
      log.errorReports.push_back("Error " + std::to_string(error) + " detected at " +
                                 std::to_string(static_cast<int>(battle.place)));
      battle::reportError(battle, error);
    });
    battle::showStrategicMap(battle);
    // No condition ends this loop; a battle leaves it by one of the exceptions handled below.
    for (;;) battle::runTurn(battle);
  } catch (const battle::BattleEnded&) {
    // Needs a try of its own: a Fault thrown inside a handler does not reach the other handlers of
    // the same try.
    try {
      const Ending ending = watch.ended(battle);
      checkResultsFile(session, rec);
      finish(ending);
      return app::ProgramId::Results;
    } catch (const Fault& fault) {
      finish(Ending::Failed, fault.what());
    }
  } catch (const TurnBoundReached& bound) {
    outcome.shipsAtBound = bound.ships;
    finish(Ending::TurnBound);
  } catch (const console::ProgramExit& exit) {
    // Status 0 is the abort and 3 the end of the keys; any other status is a failure.
    if (exit.status == 0) {
      finish(Ending::Aborted);
    } else if (exit.status == 3) {
      finish(Ending::KeysRanOut);
    } else {
      finish(Ending::Failed, "the battle program ended with status " + std::to_string(exit.status) +
                                 ": " + exit.message);
    }
    // The outcome is logged by now, and the exit goes on to the caller as it would without the
    // watch.
    throw;
  } catch (const Fault& fault) {
    // Must stand before the std::exception handler, which would also catch a Fault and add a
    // prefix and a second turn number.
    finish(Ending::Failed, fault.what());
  } catch (const std::exception& e) {
    finish(Ending::Failed, std::string("exception: ") + e.what() + " (turn " +
                               std::to_string(watch.turns() + 1) + ")");
  }
  // Reached after a failure or at the turn bound: the session ends without the results program.
  return app::ProgramId::End;
}

app::ProgramId runCheckedResults(app::Session& session, SessionLog& log) {
  // Filled only to prove that the results can be read; the results program is given the session,
  // not this state. A failure belongs to no battle, so it goes to the session's faults.
  results::ResultsState state;
  std::string error;
  if (!results::readResults(files::GameDir(session.options.gameDir), state, error)) {
    log.faults.push_back("the results program cannot read the results: " + error);
    return app::ProgramId::End;
  }
  return results::runSundavor(session);
}

}  // namespace zod::soak
