/*
 * Plays the battle's sounds through its console, taking the sound level and the speed of play from
 * the battle record at each call.
 */
#include "battle/display/sounds.h"

#include "common/console/music.h"
#include "common/console/silent_pause.h"
#include "common/numeric/single.h"

namespace zod::battle {
namespace {

using numeric::Single;
using namespace numeric::literals;

// A tone whose length the rules compute as a single-precision real.
void toneFor(Battle& battle, int frequency, Single ticks) {
  // Widened only here, so the length is first rounded in single precision.
  battle.con.tone(frequency, ticks.toDouble());
}

}  // namespace

void pauseBriefly(Battle& battle) {
  console::silentPause(battle.con, 30 - 5 * battle.rec.speedOfPlay);
}

void playTune(Battle& battle, std::string_view music) {
  if (battle.rec.soundLevel > 0) battle.con.play(music);
}

void playFanfare(Battle& battle, int side) {
  // Any side other than Athens gets the Sparta fanfare.
  playTune(battle, side == record::kAthens ? kAthensFanfare : kSpartaFanfare);
}

void refusedTurnTone(Battle& battle) {
  toneFor(battle, 800, Single::fromInt(battle.rec.soundLevel) * 0.25_sg);
}

void movementStepTone(Battle& battle) {
  toneFor(battle, 12000, Single::fromInt(battle.rec.soundLevel) / 300.0_sg);
}

void oarRakeRumble(Battle& battle) {
  const Single level = Single::fromInt(battle.rec.soundLevel);
  // The second sweep is slightly slower. At level 1 the sweeps last 5/23 and 5/21 ticks and the
  // three longer tones 1/5 each, about 1.06 in all.
  for (const Single divisor : {23.0_sg, 21.0_sg}) {
    for (const int frequency : {40, 50, 60, 70, 80}) toneFor(battle, frequency, level / divisor);
    toneFor(battle, 55, level / 5.0_sg);
  }
  toneFor(battle, 40, level / 5.0_sg);
}

}  // namespace zod::battle
