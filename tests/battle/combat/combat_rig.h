#pragma once
// A battle on the headless console for the combat rules, its tones logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/game_dir.h"
#include "tests/support/headless_battle.h"
#include "tests/support/record_fixtures.h"

namespace zod::battle {

using fixtures::CaseName;
using fixtures::LoggedTone;

// A battle in a game directory of its own on the headless console, its tones logged beside that
// directory, as the combat rules meet it: the graphics screen, row 25 free of key labels, two
// command points a step.
class CombatBattle : public fixtures::GameFolder, public fixtures::HeadlessBattle {
 public:
  explicit CombatBattle(record::BattleRecord record, const char* keys = "");

  record::ShipState& ship(int n) { return rec.ships[static_cast<std::size_t>(n)]; }
  // Standard pauses so far: silent tones of the pause's length at this speed of play.
  int pauses();
  // Tones that sound (not silent, longer than nothing).
  std::vector<double> soundingFrequencies();
  // The frequencies a music string sounds, played on a console of its own.
  static std::vector<double> frequenciesOf(std::string_view music);
  // Puts the pair a, b into the grapple list and marks both ships grappled.
  void grapple(int a, int b);
};

}  // namespace zod::battle
