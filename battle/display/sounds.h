#pragma once
// The battle's pauses, tunes and sound effects. Tunes play only with sound on; every effect's
// duration is proportional to the sound level, so with sound off it lasts no time at all.

#include <string_view>

#include "battle/core/battle.h"

namespace zod::battle {

inline constexpr std::string_view kAthensFanfare = "l8t200  o2 g16o3c2 o2ce16  g5o3c16e2";
inline constexpr std::string_view kSpartaFanfare =
    "o1 t240 l8 f8.f16 a4.   a#8 o2c2 o1c4c8 o0a8 o1e2";
inline constexpr std::string_view kLostShipTune = "o2l16f.ge.efed";  // left the map, ran aground
inline constexpr std::string_view kRamTune = "l32o1 fg.e.g. gfga16b ";

// The standard pause after a message: 25 ticks at speed of play 1 down to 5 at speed 5.
void pauseBriefly(Battle& battle);

// Plays a music string when sound is on.
void playTune(Battle& battle, std::string_view music);

// The fanfare of the side that sank or captured a ship.
void playFanfare(Battle& battle, int side);

void refusedTurnTone(Battle& battle);   // a turn that would collide
void movementStepTone(Battle& battle);  // each ship's movement step
void oarRakeRumble(Battle& battle);     // oars are raked

}  // namespace zod::battle
