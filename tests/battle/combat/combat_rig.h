#pragma once
// A battle on the headless console for the combat rules: a fresh game directory, the graphics
// screen, scripted keys, the sound log, and the message rows read back as text.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/core/battle.h"
#include "common/platform/headless_platform.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {

struct LoggedTone {
  double frequency = 0;
  double ticks = 0;
};

// Names table cases by their `name` field.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& p) {
  return p.param.name;
}

class CombatRig {
 public:
  explicit CombatRig(record::BattleRecord record, const char* keys = "");
  CombatRig(const CombatRig&) = delete;
  CombatRig& operator=(const CombatRig&) = delete;

  record::ShipState& ship(int n) { return rec.ships[static_cast<std::size_t>(n)]; }
  // The text of a screen row (1..25), trailing blanks removed.
  std::string row(int r) const;
  // Every tone so far, silent ones included (frequency 32000).
  std::vector<LoggedTone> tones();
  // Standard pauses so far: silent tones of the pause's length at this speed of play.
  int pauses();
  // Tones that sound (not silent, longer than nothing).
  std::vector<double> soundingFrequencies();
  // The frequencies a music string sounds, played on a console of its own.
  static std::vector<double> frequenciesOf(std::string_view music);
  // A file of the game directory, or empty text when it does not exist.
  std::string file(const std::string& name) const;
  std::vector<std::string> listing() const;
  // Puts the pair a, b into the grapple list and marks both ships grappled.
  void grapple(int a, int b);

  std::filesystem::path dir;
  std::string soundLog;
  platform::HeadlessPlatform platform;
  console::Console con;
  record::BattleRecord rec;
  Battle battle;
};

}  // namespace zod::battle
