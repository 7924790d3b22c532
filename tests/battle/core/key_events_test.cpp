// Key handlers never run inside a move or between the events of a group: whatever key is
// pressed wherever in a turn, the tactical map a handler leaves is a fresh redraw of the ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "battle/core/key_groups.h"
#include "common/platform/headless_platform.h"
#include "common/record/record_file.h"
#include "tests/battle/core/key_press_rig.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace zod::battle::testing {
namespace {

// The battles of the replay corpus, each from the record set-up handed over (distinct ones).
std::vector<std::pair<std::string, record::BattleRecord>> corpusBattles() {
  std::vector<std::pair<std::string, record::BattleRecord>> battles;
  const std::filesystem::path sessions =
      std::filesystem::path(ZOD_SOURCE_DIR) / "tests" / "corpus" / "sessions";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(sessions)) {
    const std::filesystem::path file = entry.path() / "expected" / "battle.rec";
    if (std::filesystem::exists(file)) files.push_back(file);
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> seen;
  for (const std::filesystem::path& file : files) {
    const std::string bytes = fixtures::readFile(file);
    if (std::find(seen.begin(), seen.end(), bytes) != seen.end()) continue;
    seen.push_back(bytes);
    record::BattleRecord rec;
    std::string error;
    EXPECT_TRUE(record::readRecordFile(file, rec, error)) << error;
    battles.emplace_back(file.parent_path().parent_path().filename().string(), rec);
  }
  return battles;
}

// The first turn of each kind that the rules draw differently in: a ship sunk (by a ram, or
// taking on water in the recovery phase), a ship aground or off the map, a ship captured by
// boarding, ships grappled. The computer commands both fleets, so that they meet.
std::vector<TurnStart> eventfulTurns(const record::BattleRecord& rec,
                                     const std::filesystem::path& dir) {
  std::vector<TurnStart> turns;
  KeylessBattle battle(rec, 7, dir);
  std::array<bool, 4> seen{};
  for (int turn = 1; turn <= 60; ++turn) {
    TurnStart start = battle.snapshot();
    if (!battle.playTurn()) break;
    const TurnStart next = battle.snapshot();
    const auto changed = [&](record::Tally::Kind kind) {
      return next.rec.lossTally[kind] != start.rec.lossTally[kind];
    };
    const std::array<bool, 4> kinds{
        changed(record::Tally::SunkOrSurrendered), changed(record::Tally::LeftMapOrAground),
        changed(record::Tally::CapturedByBoarding), next.state.grapplePairCount > 0};
    bool fresh = false;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      if (kinds[k] && !seen[k]) fresh = seen[k] = true;
    }
    if (fresh) turns.push_back(std::move(start));
  }
  return turns;
}

// Every handled key at every other console point of the eventful turns of the corpus' battles
// (the odd points in one turn, the even ones in the next).
class EveryPoint : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryPoint, EveryHandlerLeavesTheMapAFreshRedrawWouldDraw) {
  const std::filesystem::path dir = fixtures::freshTestDir("keys");
  const std::string key = GetParam();
  int handled = 0;
  for (const auto& [session, rec] : corpusBattles()) {
    int parity = 0;
    for (const TurnStart& start : eventfulTurns(rec, dir)) {
      const KeyRun quiet = runTurnWithKey(start, dir, key, -1);
      ASSERT_TRUE(quiet.faults.empty()) << quiet.faults.front();
      for (std::int64_t point = quiet.turnBegin + (parity++ % 2); point <= quiet.turnEnd;
           point += 2) {
        const KeyRun run = runTurnWithKey(start, dir, key, point);
        handled += run.handlersRun;
        ASSERT_TRUE(run.faults.empty())
            << key << " pressed in step " << point << " of a turn of the battle of " << session
            << ": " << run.faults.front();
      }
    }
  }
  EXPECT_GT(handled, 1000);  // the handler ran, not only the turn
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryPoint,
                         ::testing::Values("Up", "Left", "Right", "Down", "F1", "F2", "F3", "F4",
                                           "F9"));

// Ship 1 right behind a weak ship 11 on the same heading: the first movement step rams and
// sinks it. Ship 12, far off, keeps the battle going.
TurnStart ramThatSinks(const std::filesystem::path& dir) {
  record::BattleRecord rec = fixtures::makeRecord({1, {{400, 300}}}, {1, {{414, 302}, {800, 100}}});
  rec.ships[1].speed = record::kSpeedSlow;  // too slow to rake
  rec.ships[11].strength = 15;              // too weak to move; any ram sinks it
  KeylessBattle battle(rec, 3, dir, false);
  return battle.snapshot();
}

struct RamPress {
  const char* name;
  const char* key;
  const char* answer;
};

class KeyDuringARam : public ::testing::TestWithParam<RamPress> {};

// A key pressed from the ram's message through its pauses waits for the rammer to be drawn
// again: after F1 or F4 the rammer is on the map, and turning it leaves no ghost behind.
TEST_P(KeyDuringARam, WaitsUntilTheRammerIsDrawnAgain) {
  const std::filesystem::path dir = fixtures::freshTestDir("keys");
  const TurnStart start = ramThatSinks(dir);
  const KeyRun quiet = runTurnWithKey(start, dir, GetParam().key, -1);
  int pressedInTheRam = 0;
  for (std::int64_t point = quiet.turnBegin; point <= quiet.turnEnd; ++point) {
    const KeyRun run = runTurnWithKey(start, dir, GetParam().key, point, GetParam().answer, true);
    // From the whole ram message on: the ram's two pauses, the sinking, the rammer redrawn.
    if (run.ramRowAtPress.find(" 1 rammed 11  Damage 19 slow sp") != 0) continue;
    ++pressedInTheRam;
    EXPECT_EQ(run.handlersRun, 1) << "step " << point;
    for (const std::string& fault : run.faults) ADD_FAILURE() << "step " << point << ": " << fault;
    if (pressedInTheRam == 12) break;
  }
  EXPECT_EQ(pressedInTheRam, 12);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDuringARam,
                         ::testing::Values(RamPress{"Help", "F1", "x"},
                                           RamPress{"StrategicMap", "F4", "x"},
                                           RamPress{"TurnTheRammer", "Left", "1"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(KeyGroups, AHandlerRunsOnlyOnceTheWholeGroupIsEnabled) {
  platform::HeadlessPlatform platform;
  // F1 is pressed at the first step, while the events are suspended.
  console::Console con(platform, fixtures::scriptedKeys("step:0 F1"));
  std::array<console::KeyEventState, console::kKeyEventCount + 1> seen{};
  int runs = 0;
  con.setKeyHandler(console::kEventF1, [&] {
    ++runs;
    for (int event = 1; event <= console::kKeyEventCount; ++event) {
      seen[static_cast<std::size_t>(event)] = con.keyEvent(event);
    }
  });
  suspendKeyEvents(con);
  EXPECT_EQ(runs, 0);
  enableKeyEvents(con);
  ASSERT_EQ(runs, 1);
  for (int event = 1; event <= console::kKeyEventCount; ++event) {
    EXPECT_EQ(seen[static_cast<std::size_t>(event)], console::KeyEventState::Enabled) << event;
  }
}

}  // namespace
}  // namespace zod::battle::testing
