#pragma once
// A battle on the headless console with scripted keys, started as the battle program starts it
// (graphics screen, shapes, key handlers, view on ship 1, the tactical map drawn), for the orders,
// movement and captain tests. The platform keeps every sound it was asked to make.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/core/battle.h"
#include "battle/core/turn_cycle.h"
#include "battle/display/tactical_map.h"
#include "common/console/render.h"
#include "common/platform/platform.h"
#include "tests/support/test_support.h"

namespace zod::battle::testing {

// Headless, with a log of the tones it was asked to sound.
class ListeningPlatform final : public platform::Platform {
 public:
  struct Sound {
    double frequency = 0;
    std::int64_t duration_us = 0;
  };
  void present(const platform::Frame&) override {}
  bool pollInput(std::vector<platform::KeyPress>&) override { return true; }
  void scheduleTone(double frequency, std::int64_t, std::int64_t duration_us) override {
    sounds.push_back({frequency, duration_us});
  }
  std::int64_t nowMicros() override { return now_us_; }
  void waitUntil(std::int64_t wake_us) override {
    if (wake_us > now_us_) now_us_ = wake_us;
  }
  bool isHeadless() const override { return true; }

  // Tones that were heard: a frequency and a length above zero.
  std::vector<Sound> heard() const {
    std::vector<Sound> out;
    for (const Sound& s : sounds) {
      if (s.frequency > 0 && s.duration_us > 0) out.push_back(s);
    }
    return out;
  }

  std::vector<Sound> sounds;

 private:
  std::int64_t now_us_ = 0;
};

struct BattleRig {
  ListeningPlatform platform;
  console::Console con;
  record::BattleRecord rec;
  Battle battle;

  // keys: the scripted key tokens; seed: the battle's generator.
  BattleRig(record::BattleRecord r, const char* keys = "", std::uint32_t seed = 7)
      : con(platform, fixtures::scriptedKeys(keys)),
        rec(std::move(r)),
        battle(con, rec, files::GameDir("."), seed) {
    startBattle(battle);
    redrawTacticalMap(battle);  // as the strategic map leaves it: every ship drawn
    platform.sounds.clear();
  }

  record::ShipState& ship(int n) { return rec.ships[static_cast<std::size_t>(n)]; }

  // The text of a screen row (1..25), trailing blanks removed.
  std::string row(int r) const {
    std::istringstream lines(console::textDump(con.screen()));
    std::string line;
    for (int i = 1; i <= r && std::getline(lines, line); ++i) {
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }

  // Paints screen point (x, y); false when the console cannot draw yet, so that pixel tests
  // can be skipped.
  bool paint(int x, int y, int colour) {
    con.line(x, y, x, y, colour);
    return con.pixel(x, y) == colour;
  }

  // The same under ship's sprite, so that erasing the sprite for a turn leaves the paint.
  bool paintUnderShip(int ship, int x, int y, int colour) {
    toggleShipSprite(battle, ship);
    const bool painted = paint(x, y, colour);
    toggleShipSprite(battle, ship);
    return painted;
  }
};

}  // namespace zod::battle::testing
