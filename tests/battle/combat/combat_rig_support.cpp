/*
 * Builds the battle the combat tests run on and reads its results back from the logged tones.
 * Pauses and audible notes share one log, so the counting methods tell them apart by frequency and
 * length. Expected fanfares come from playing the same music string on a separate console, which
 * keeps the battle's own log clear.
 */
#include "tests/battle/combat/combat_rig.h"

#include <gtest/gtest.h>

#include "battle/combat/grapple_list.h"
#include "common/console/music.h"
#include "tests/support/test_support.h"

namespace zod::battle {
namespace {

std::string soundLogBeside(const std::filesystem::path& gameDir) {
  // The log lies outside the game directory so that it does not appear in listings of that
  // directory.
  return (gameDir.parent_path() / "sound.log").string();
}

}  // namespace

CombatBattle::CombatBattle(record::BattleRecord record, const char* keys)
    : GameFolder("zod_combat"),
      HeadlessBattle(fixtures::scriptedKeys(keys, soundLogBeside(dir_)), std::move(record), dir_,
                     11) {
  // The battle's screen as start-up leaves it: graphics, row 25 free of key labels.
  con.graphicsScreen();
  con.keyLabelsOff();
  rec.commandPointsPerStep = 2;
}

int CombatBattle::pauses() {
  // Uses the speed at the time of the call: speed 2 gives 20 ticks, so changing it after a pause
  // would miss that pause.
  const double pauseTicks = 30 - 5 * rec.speedOfPlay;
  int n = 0;
  for (const LoggedTone& t : tones()) {
    if (t.frequency >= console::kSilentFrequency && t.ticks == pauseTicks) ++n;
  }
  return n;
}

std::vector<double> CombatBattle::soundingFrequencies() {
  std::vector<double> out;
  for (const LoggedTone& t : tones()) {
    if (t.frequency < console::kSilentFrequency && t.frequency > 0 && t.ticks > 0) {
      out.push_back(t.frequency);
    }
  }
  return out;
}

std::vector<double> CombatBattle::frequenciesOf(std::string_view music) {
  fixtures::HeadlessConsole tune("",
                                 (fixtures::freshTestDir("zod_combat_tune") / "tune.log").string());
  tune.con.play(music);
  std::vector<double> out;
  for (const LoggedTone& t : tune.tones()) {
    if (t.frequency < console::kSilentFrequency && t.frequency > 0) out.push_back(t.frequency);
  }
  return out;
}

void CombatBattle::grapple(int a, int b) {
  // A failed assertion returns from here before either ship is marked.
  ASSERT_TRUE(appendGrapplePair(battle.state, a, b));
  ship(a).grappled = -1;
  ship(b).grappled = -1;
}

}  // namespace zod::battle
