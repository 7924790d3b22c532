#pragma once
// The battle record: the one body of state that the set-up program fills and hands to the battle
// program, which updates it in place. Plain data, every field zero when value-initialised.
// Integers are 16-bit, reals single precision. Tables are indexed from 0; where a range starts at
// 1, element 0 exists but is never used.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zod::record {

// Ship slots 0..20: Athens 1..9, Sparta 11..19; 0, 10 and 20 never hold a ship.
inline constexpr std::size_t kShipSlots = 21;
inline constexpr int kFirstShip = 1;
inline constexpr int kLastShip = 20;
inline constexpr int kSlotsPerSide = 10;
inline constexpr int kMaxFleetSize = 9;
inline constexpr std::size_t kSides = 3;  // 1 Athens, 2 Sparta
inline constexpr int kAthens = 1;
inline constexpr int kSparta = 2;
inline constexpr std::size_t kAttributes = 7;  // 1..6
inline constexpr std::size_t kTallyKinds = 7;  // 1..6
inline constexpr std::size_t kHeadings = 7;    // 1..6
inline constexpr std::size_t kSpeeds = 5;      // speed -1..3 at index speed + 1
inline constexpr std::size_t kFates = 6;       // fate words at 2..5
inline constexpr int kMaxCoastPoints = 50;
inline constexpr int kMaxLandFills = 20;

// Ordered speeds.
inline constexpr std::int16_t kSpeedBack = -1;
inline constexpr std::int16_t kSpeedRest = 0;
inline constexpr std::int16_t kSpeedSlow = 1;
inline constexpr std::int16_t kSpeedModerate = 2;
inline constexpr std::int16_t kSpeedRam = 3;

// A campaign's first battle is stage 10 and each battle after it one more; 0 is a single battle.
inline constexpr std::int16_t kFirstCampaignStage = 10;

// Fate codes: a lost ship keeps its slot with one of these as its strength.
inline constexpr std::int16_t kFateSank = -200;
inline constexpr std::int16_t kFateLeftMap = -300;
inline constexpr std::int16_t kFateCaptured = -400;
inline constexpr std::int16_t kFateAground = -500;

// The built-in words the set-up program puts into fateName and speedName.
inline constexpr std::array<std::string_view, kFates> kFateWords = {
    "", "", "sank", "left map", "captured", "aground"};
inline constexpr std::array<std::string_view, kSpeeds> kSpeedWords = {"back", "rest", "slow",
                                                                      "moderate", "ram"};

// Second index of sideAttribute. Attribute 1 exists but has no effect on the battle.
struct Attribute {
  enum Id : std::size_t { Marines = 2, Rowers = 3, Endurance = 4, ShipSize = 5, Strength = 6 };
};

// First index of lossTally.
struct Tally {
  enum Kind : std::size_t {
    AtStart = 1,
    SunkOrSurrendered = 2,
    LeftMapOrAground = 3,
    InPlay = 4,
    Unused = 5,
    CapturedByBoarding = 6
  };
};

struct ShipState {
  std::int16_t strength = 0;  // >= 1 afloat, 0 empty slot, a fate code when lost
  std::int16_t endurance = 0;
  std::int16_t speed = 0;    // -1..3
  std::int16_t heading = 0;  // 1..6
  std::int16_t rakedBy = 0;  // ship that raked this one's oars this turn, 0 none
  std::int16_t posX = 0;
  std::int16_t posY = 0;
  std::int16_t backWaterTurns = 0;  // -k: must back water for k more recovery phases
  std::int16_t grappled = 0;        // 0 free, -1 grappled
  std::int16_t side = 0;            // 1, 2, or 0 in an empty slot
  std::int16_t commandPoints = 0;
  std::int16_t bowX = 0;
  std::int16_t bowY = 0;
  std::int16_t marines = 0;
  std::int16_t rowers = 0;

  bool operator==(const ShipState&) const = default;
};

struct BattleRecord {
  std::array<ShipState, kShipSlots> ships{};
  std::array<std::array<std::int16_t, kAttributes>, kSides> sideAttribute{};  // [side][attribute]
  std::int16_t speedOfPlay = 0;                                               // 1..5
  std::int16_t soundLevel = 0;                                                // 10 on, 0 off
  std::int16_t backgroundColour = 0;  // 16, 17, 18, 20 or 21
  std::int16_t paletteNumber = 0;     // 0..1
  std::array<std::string, kFates> fateName{};
  std::array<std::string, kSpeeds> speedName{};
  std::array<std::string, kSides> sideName{};
  std::array<float, kHeadings> headingAngle{};  // radians
  std::array<std::int16_t, kSpeeds> fatigueRate{};
  std::array<std::int16_t, kHeadings> spriteOffsetX{};
  std::array<std::int16_t, kHeadings> spriteOffsetY{};
  std::array<std::int16_t, kSides> sideScore{};
  std::array<std::int16_t, kSides> fleetSize{};
  std::array<std::array<std::int16_t, kSides>, kTallyKinds> lossTally{};  // [kind][side]
  std::int16_t mapWidth = 0;
  std::int16_t mapHeight = 0;
  std::int16_t weakThreshold = 0;
  std::int16_t coastPointCount = 0;  // 0..50
  std::int16_t landFillCount = 0;    // 0..20
  std::array<std::int16_t, kMaxCoastPoints + 1> coastX{};
  std::array<std::int16_t, kMaxCoastPoints + 1> coastY{};
  std::array<std::int16_t, kMaxLandFills + 1> landFillX{};
  std::array<std::int16_t, kMaxLandFills + 1> landFillY{};
  std::int16_t commandPointsPerStep = 0;
  std::int16_t viewX = 0;
  std::int16_t viewY = 0;
  std::string scenarioTitle;
  std::int16_t scenarioNumber = 0;
  std::int16_t difficulty = 0;     // 1..5
  std::int16_t campaignStage = 0;  // 0 single battle, kFirstCampaignStage on in a campaign

  bool operator==(const BattleRecord&) const = default;
};

// The side of a ship number: above 10 is Sparta.
constexpr int sideOfShip(int ship) {
  return ship > kSlotsPerSide ? kSparta : kAthens;
}
constexpr int opposingSide(int side) {
  return side == kAthens ? kSparta : kAthens;
}
constexpr bool isShipNumber(int ship) {
  return ship >= kFirstShip && ship <= kLastShip;
}

// The fate word of a lost ship, whose strength is a fate code: fateName at |strength| / 100 (to
// the nearest, halves up); nullptr for a strength that names no fate (2..5).
inline const std::string* fateNameOf(const BattleRecord& rec, int strength) {
  const int k = ((strength < 0 ? -strength : strength) + 50) / 100;
  return k >= 2 && k <= 5 ? &rec.fateName[static_cast<std::size_t>(k)] : nullptr;
}
// Index into speedName and fatigueRate for a speed (speed + 1); a speed outside -1..3 is clamped.
constexpr std::size_t speedIndex(int speed) {
  return static_cast<std::size_t>((speed < kSpeedBack  ? kSpeedBack
                                   : speed > kSpeedRam ? kSpeedRam
                                                       : speed) +
                                  1);
}

}  // namespace zod::record
