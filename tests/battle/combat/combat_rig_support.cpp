#include "tests/battle/combat/combat_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "battle/combat/grapple_list.h"
#include "common/console/music.h"
#include "common/console/render.h"
#include "tests/support/game_dir.h"
#include "tests/support/screen_rows.h"
#include "tests/support/test_support.h"

namespace zod::battle {
namespace {

std::filesystem::path freshDir(const char* purpose) {
  return fixtures::freshTestDir(std::string("zod_combat_") + purpose);
}

console::ConsoleOptions optionsFor(const char* keys, const std::string& log) {
  return fixtures::scriptedKeys(keys, log);
}

std::vector<LoggedTone> readLog(const std::string& path) {
  std::vector<LoggedTone> out;
  std::ifstream in(path);
  double start = 0;
  LoggedTone t;
  while (in >> start >> t.frequency >> t.ticks) out.push_back(t);
  return out;
}

}  // namespace

CombatRig::CombatRig(record::BattleRecord record, const char* keys)
    : dir(freshDir("game")),
      soundLog((dir / "sound.log").string()),
      con(platform, optionsFor(keys, soundLog)),
      rec(std::move(record)),
      battle(con, rec, files::GameDir(dir), 11) {
  // The battle's screen as start-up leaves it: graphics, row 25 free of key labels.
  con.graphicsScreen();
  con.keyLabelsOff();
  rec.commandPointsPerStep = 2;
}

std::string CombatRig::row(int r) const {
  return fixtures::trimmedRight(fixtures::screenRow(con.screen(), r));
}

std::vector<LoggedTone> CombatRig::tones() {
  con.finish();
  return readLog(soundLog);
}

int CombatRig::pauses() {
  const double pauseTicks = 30 - 5 * rec.speedOfPlay;
  int n = 0;
  for (const LoggedTone& t : tones()) {
    if (t.frequency >= console::kSilentFrequency && t.ticks == pauseTicks) ++n;
  }
  return n;
}

std::vector<double> CombatRig::soundingFrequencies() {
  std::vector<double> out;
  for (const LoggedTone& t : tones()) {
    if (t.frequency < console::kSilentFrequency && t.frequency > 0 && t.ticks > 0) {
      out.push_back(t.frequency);
    }
  }
  return out;
}

std::vector<double> CombatRig::frequenciesOf(std::string_view music) {
  const std::filesystem::path tuneDir = freshDir("tune");
  const std::filesystem::path log = tuneDir / "tune.log";
  platform::HeadlessPlatform p;
  {
    console::Console c(p, optionsFor("", log.string()));
    c.play(music);
    c.finish();
  }
  std::vector<double> out;
  for (const LoggedTone& t : readLog(log.string())) {
    if (t.frequency < console::kSilentFrequency && t.frequency > 0) out.push_back(t.frequency);
  }
  std::filesystem::remove_all(tuneDir);
  return out;
}

std::string CombatRig::file(const std::string& name) const {
  return fixtures::readFile(dir / name);
}

std::vector<std::string> CombatRig::listing() const {
  std::vector<std::string> names = fixtures::namesIn(dir);
  std::erase(names, "sound.log");
  return names;
}

void CombatRig::grapple(int a, int b) {
  ASSERT_TRUE(appendGrapplePair(battle.state, a, b));
  ship(a).grappled = -1;
  ship(b).grappled = -1;
}

}  // namespace zod::battle
