#pragma once
// The battle program's own shared state besides the record: the grapple pair list and a few
// flags. Plain data, all zero when value-initialised (as the battle program starts).

#include <array>
#include <cstddef>
#include <cstdint>

namespace zod::battle {

inline constexpr int kGrappleCapacity = 10;

struct BattleState {
  std::int16_t grapplePairCount = 0;  // entries 1..grapplePairCount of the list, at most 10
  // Entry i links ship grappleShipA[i] (the lower number) and grappleShipB[i]; A = 0 is void.
  std::array<std::int16_t, kGrappleCapacity + 1> grappleShipA{};
  std::array<std::int16_t, kGrappleCapacity + 1> grappleShipB{};
  std::int16_t battleOver = 0;       // -1 once the battle has ended
  std::int16_t abortPressCount = 0;  // abort-key presses in the current turn
  std::int16_t mapCentreShip = 0;    // ship the tactical map was last centred on
  std::int16_t selectedShip = 0;     // ship number last typed by the player
  std::int16_t refusedShip = 0;      // ship the ship-number check last refused

  bool operator==(const BattleState&) const = default;
};

}  // namespace zod::battle
