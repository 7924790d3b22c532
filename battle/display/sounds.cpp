#include "battle/display/sounds.h"

#include "common/console/music.h"

namespace zod::battle {

void pauseBriefly(Battle& battle) {
  // The second silent tone waits until the first has ended.
  battle.con.tone(console::kSilentFrequency, 30 - 5 * battle.rec.speedOfPlay);
  battle.con.tone(console::kSilentFrequency, 1);
}

void playTune(Battle& battle, std::string_view music) {
  if (battle.rec.soundLevel > 0) battle.con.play(music);
}

void playFanfare(Battle& battle, int side) {
  playTune(battle, side == record::kAthens ? kAthensFanfare : kSpartaFanfare);
}

void refusedTurnTone(Battle& battle) {
  battle.con.tone(800, battle.rec.soundLevel * 0.25);
}

void movementStepTone(Battle& battle) {
  battle.con.tone(12000, battle.rec.soundLevel / 300.0);
}

void oarRakeRumble(Battle& battle) {
  const double level = battle.rec.soundLevel;
  for (const double divisor : {23.0, 21.0}) {
    for (const int frequency : {40, 50, 60, 70, 80}) battle.con.tone(frequency, level / divisor);
    battle.con.tone(55, level / 5);
  }
  battle.con.tone(40, level / 5);
}

}  // namespace zod::battle
