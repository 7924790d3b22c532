/*
 * Plays battle turns on a headless console, with or without a scripted key press, and checks that
 * the tactical map on the screen equals one drawn afresh from the same record. KeylessBattle goes
 * through a battle turn by turn and hands out a TurnStart of where it stands. runTurnWithKey
 * builds a second battle from such a TurnStart, plays one turn with a key given at a chosen point
 * and gathers what went wrong in a KeyRun. mapDifference is the check behind those faults: it runs
 * after the key handlers and again at the end of the turn.
 */
#include "tests/battle/core/key_press_rig.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "battle/core/function_keys.h"
#include "battle/core/key_groups.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/tactical_map.h"
#include "common/platform/headless_platform.h"
#include "tests/support/headless_battle.h"
#include "tests/support/test_support.h"

namespace zod::battle::testing {
namespace {

constexpr int kMapPixelRows = 176;  // text rows 23 to 25 lie below
// Answers are given only when the program waits for a key: never due at any point of a turn.
constexpr std::int64_t kOnlyWhenAsked = 999999999;

// A negative point gives a run without any key. Otherwise point 120, key F9 and answer x give
// "step:120 F9" followed by four times "idle:999999999 x".
console::ConsoleOptions keysAt(const std::string& key, std::int64_t point,
                               const std::string& answer) {
  if (point < 0) return fixtures::scriptedKeys("");
  std::ostringstream tokens;
  tokens << "step:" << point << " " << key;
  // Enough for every question a handler asks, and for one asked by a handler it starts.
  for (int i = 0; i < 4; ++i) tokens << " idle:" << kOnlyWhenAsked << " " << answer;
  return fixtures::scriptedKeys(tokens.str());
}

std::string describe(const console::ScreenState& live, const console::ScreenState& fresh,
                     const record::BattleRecord& rec) {
  const std::size_t mapBytes = static_cast<std::size_t>(kMapPixelRows) * console::kGraphicsRowBytes;
  // Only the first 176 pixel rows are compared, so text in the rows below the map never counts as
  // a difference.
  if (std::memcmp(live.pixels.data(), fresh.pixels.data(), mapBytes) == 0) return "";
  int count = 0;
  // The box starts inside out, so the first differing pixel sets all four edges.
  int left = 320, top = kMapPixelRows, right = -1, bottom = -1;
  for (int y = 0; y < kMapPixelRows; ++y) {
    for (int x = 0; x < console::kGraphicsWidth; ++x) {
      if (console::pixelAt(live, x, y) == console::pixelAt(fresh, x, y)) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Bytes may differ where no compared pixel does; only pixels count.
  if (count == 0) return "";
  std::ostringstream out;
  out << count << " pixels differ in x " << left << ".." << right << ", y " << top << ".." << bottom
      << "; ships near:";
  for (int ship = record::kFirstShip; ship <= record::kLastShip; ++ship) {
    const record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
    if (s.heading == 0) continue;
    // Ship positions are map coordinates; taking off the view's origin gives screen coordinates,
    // which the box uses.
    const int sx = s.posX - rec.viewX;
    const int sy = s.posY - rec.viewY;
    // The box is widened by 20 pixels on each side: for differences in x 100..110, ships from x 80
    // to 130 are named.
    if (sx < left - 20 || sx > right + 20 || sy < top - 20 || sy > bottom + 20) continue;
    out << " " << ship << " (strength " << s.strength << ", heading " << s.heading << ")";
  }
  return out.str();
}

}  // namespace

// Built with an empty key script, so a wait for a key ends in ProgramExit, which playTurn takes as
// the end of the battle.
struct KeylessBattle::Parts : fixtures::HeadlessBattle {
  Parts(record::BattleRecord r, std::uint32_t seed, const std::filesystem::path& gameDir)
      : HeadlessBattle("", std::move(r), gameDir, seed) {}
};

KeylessBattle::KeylessBattle(record::BattleRecord rec, std::uint32_t seed,
                             std::filesystem::path gameDir, bool autopilot)
    : parts_(std::make_unique<Parts>(std::move(rec), seed, gameDir)) {
  parts_->battle.autopilot = autopilot;
  startBattle(parts_->battle);
  redrawTacticalMap(parts_->battle);  // as the strategic map leaves it
}

// Defined here, where Parts is complete, because the owning pointer needs the whole type to delete
// it.
KeylessBattle::~KeylessBattle() = default;

// Returns false from the turn in which the battle ends; later calls return false at once without
// running a turn.
bool KeylessBattle::playTurn() {
  if (over_) return false;
  try {
    runTurn(parts_->battle);
  } catch (const BattleEnded&) {
    over_ = true;
  } catch (const console::ProgramExit&) {
    over_ = true;  // the final report waits for a key nobody gives
  }
  return !over_;
}

TurnStart KeylessBattle::snapshot() const {
  const Battle& b = parts_->battle;
  // The values go in by position, so they must keep TurnStart's order. The random generator goes
  // along so that a replayed turn draws the same numbers.
  return {b.rec, b.state, b.random, b.headingWeight, b.move, b.autopilot, b.shapes, b.digitImage};
}

// Returns an empty string when the map is right, else a description of the difference. It draws on
// a console and a copy of the record of its own, so the live battle is left as it was.
std::string mapDifference(const Battle& live) {
  const console::ScreenState& screen = live.con.screen();
  if (screen.mode != console::ScreenMode::Graphics) return "not on the graphics screen";
  platform::HeadlessPlatform platform;
  console::Console con(platform, {});
  record::BattleRecord rec = live.rec;
  Battle fresh(con, rec, files::GameDir("."), 0);
  fresh.shapes = live.shapes;
  redrawTacticalMap(fresh);

  std::vector<int> aground;
  for (int ship = record::kFirstShip; ship <= record::kLastShip; ++ship) {
    if (rec.ships[static_cast<std::size_t>(ship)].strength == record::kFateAground) {
      aground.push_back(ship);
    }
  }
  // Any of the grounded ships may still be drawn where it struck.
  std::string first;
  // Three grounded ships give 8 subsets to try, none gives just the plain redraw. The cap of 8
  // ships keeps it to 256 comparisons.
  const unsigned subsets = 1u << std::min<std::size_t>(aground.size(), 8);
  // Bit i of the subset stands for ship aground[i]: subset 5 toggles the first and the third.
  for (unsigned subset = 0; subset < subsets; ++subset) {
    for (std::size_t i = 0; i < aground.size() && i < 8; ++i) {
      if ((subset >> i) & 1u) toggleShipSprite(fresh, aground[i]);
    }
    const std::string difference = describe(screen, con.screen(), rec);
    if (difference.empty()) return "";
    // Subset 0 is the plain redraw, so its difference is the one reported when no subset fits.
    if (subset == 0) first = difference;
    for (std::size_t i = 0; i < aground.size() && i < 8; ++i) {
      // Toggling the same ships a second time takes the fresh map back to the plain redraw, from
      // which the next subset starts.
      if ((subset >> i) & 1u) toggleShipSprite(fresh, aground[i]);
    }
  }
  return first;
}

KeyRun runTurnWithKey(const TurnStart& start, const std::filesystem::path& gameDir,
                      const std::string& key, std::int64_t point, const std::string& answer,
                      bool seePress) {
  platform::HeadlessPlatform platform;
  console::ConsoleOptions options = keysAt(key, point, answer);
  const std::filesystem::path dumps = gameDir / "dumps";
  if (seePress) {
    // The folder is emptied first, so that the dump read at the end comes from this run.
    std::filesystem::remove_all(dumps);
    std::filesystem::create_directories(dumps);
    options.dumpDir = dumps.string();
  }
  console::Console con(platform, std::move(options));
  record::BattleRecord rec = start.rec;
  // The seed 0 has no effect on the turn, as the generator is replaced by the one in start below.
  Battle battle(con, rec, files::GameDir(gameDir), 0);
  battle.state = start.state;
  battle.random = start.random;
  battle.headingWeight = start.headingWeight;
  battle.move = start.move;
  battle.autopilot = start.autopilot;
  battle.shapes = start.shapes;
  battle.digitImage = start.digitImage;

  KeyRun run;
  std::vector<console::ScriptedKey> pressed;
  std::string error;
  console::parseKeyTokens(key, false, pressed, error);
  // Only the first key of the tokens is counted. Without a parsed key the event is 0, which lies
  // outside the events 1..14, so handlersRun stays 0.
  const int keyEvent = pressed.empty() ? 0 : console::keyEventOf(pressed.front().key);
  // The faults are collected and the turn goes on, so one run can report several of them.
  battle.afterKeyHandler = [&run, keyEvent, &con](const Battle& b, int event) {
    if (event == keyEvent) ++run.handlersRun;
    const std::string difference = mapDifference(b);
    if (!difference.empty()) {
      run.faults.push_back("after the handler of event " + std::to_string(event) + " (point " +
                           std::to_string(con.operationCount()) + "): " + difference);
    }
  };

  // These steps stand in for startBattle, which would centre the view on ship 1 again and lose the
  // view of the replayed turn.
  con.graphicsScreen();
  con.clear();
  con.graphicsColour(rec.backgroundColour, rec.paletteNumber);
  con.keyLabelsOff();
  installKeyHandlers(battle);
  enableKeyEvents(con);
  redrawTacticalMap(battle);
  // Taken after the set-up, so that turnBegin to turnEnd spans the console operations of the turn
  // alone.
  run.turnBegin = con.operationCount();
  try {
    runTurn(battle);
    const std::string difference = mapDifference(battle);
    if (!difference.empty()) run.faults.push_back("at the end of the turn: " + difference);
  } catch (const BattleEnded&) {
    run.battleEnded = true;
  } catch (const console::ProgramExit& exit) {
    run.battleEnded = true;
    // Exits with status 0 or 3 count as an ordinary end of the battle; any other status is a fault
    // as well.
    if (exit.status != 0 && exit.status != 3) run.faults.push_back("ended: " + exit.message);
  }
  run.turnEnd = con.operationCount();
  if (seePress) {
    std::istringstream rows(fixtures::readFile(dumps / "0001.txt"));
    for (int row = 1; row <= 23 && std::getline(rows, run.ramRowAtPress); ++row) {
    }
  }
  return run;
}

}  // namespace zod::battle::testing
