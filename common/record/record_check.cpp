// The ranges of the record's fields. A record read from a file is trusted as sizes, counts and
// indexes only after these checks.

#include <cmath>
#include <initializer_list>

#include "common/record/record_file.h"

namespace zod::record {
namespace {

// Collects the first fault and ignores later ones, so the order of the calls decides which fault
// is reported. An empty problem_ means that no check has failed yet.
class Checker {
 public:
  bool ok() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }

  // value must lie in lo..hi.
  void range(const std::string& name, int value, int lo, int hi) {
    if (ok() && (value < lo || value > hi)) {
      fail(name, value, std::to_string(lo) + ".." + std::to_string(hi));
    }
  }
  // The list of allowed values grows during the search, so it is complete when nothing matched. A
  // backgroundColour of 19 gives "backgroundColour is 19, must be one of 16, 17, 18, 20, 21".
  void oneOf(const std::string& name, int value, std::initializer_list<int> allowed) {
    if (!ok()) return;
    std::string list;
    for (int a : allowed) {
      if (a == value) return;
      list += (list.empty() ? "" : ", ") + std::to_string(a);
    }
    fail(name, value, "one of " + list);
  }
  // The caller builds the message before the call, whether or not the condition holds, so what it
  // reads must be valid in both cases.
  void that(bool condition, const std::string& what) {
    if (ok() && !condition) problem_ = what;
  }

 private:
  void fail(const std::string& name, int value, const std::string& allowed) {
    problem_ = name + " is " + std::to_string(value) + ", must be " + allowed;
  }
  std::string problem_;
};

std::string ship(int n, const char* member) {
  return "ships[" + std::to_string(n) + "]." + member;
}

void checkShip(Checker& c, const BattleRecord& r, int n) {
  const ShipState& s = r.ships[static_cast<std::size_t>(n)];
  // These three slots can hold no ship. They and a slot of strength 0 must have both strength and
  // side 0.
  const bool unusedSlot = n == 0 || n == kSlotsPerSide || n == kLastShip;
  if (unusedSlot || s.strength == 0) {
    c.range(ship(n, "strength"), s.strength, 0, 0);
    c.range(ship(n, "side"), s.side, 0, 0);
  } else {
    // A negative strength is a code for how the ship was lost, so only the four known codes pass.
    // A positive strength has no upper limit here.
    if (s.strength < 0) {
      c.oneOf(ship(n, "strength"), s.strength,
              {kFateSank, kFateLeftMap, kFateCaptured, kFateAground});
    }
    const int side = sideOfShip(n);
    // Equal bounds make this a test for equality: the slot number alone decides the side.
    c.range(ship(n, "side"), s.side, side, side);
    // Turns the ship number into a place in its own fleet, counted from 1. Together with the loop
    // in checkFleets this makes the filled slots exactly 1 to fleetSize, without gaps.
    const int slot = side == kAthens ? n : n - kSlotsPerSide;
    const int fleet = r.fleetSize[static_cast<std::size_t>(side)];
    c.that(slot <= fleet, ship(n, "strength") + " marks a ship beyond fleetSize[" +
                              std::to_string(side) + "] " + std::to_string(fleet));
  }
  // From here on the checks cover empty slots too.
  c.range(ship(n, "speed"), s.speed, kSpeedBack, kSpeedRam);
  // Heading 0 passes only in an empty slot; a ship, even a lost one, needs 1 to 6.
  c.range(ship(n, "heading"), s.heading, s.strength == 0 ? 0 : 1, 6);
  c.range(ship(n, "rakedBy"), s.rakedBy, 0, kLastShip);
  c.range(ship(n, "backWaterTurns"), s.backWaterTurns, -2, 0);
  c.oneOf(ship(n, "grappled"), s.grappled, {0, -1});
}

void checkFleets(Checker& c, const BattleRecord& r) {
  for (int side = kAthens; side <= kSparta; ++side) {
    const auto s = static_cast<std::size_t>(side);
    const std::string sideText = "[" + std::to_string(side) + "]";
    c.range("fleetSize" + sideText, r.fleetSize[s], 1, kMaxFleetSize);
    // A failed range check records the fault but does not return, so the second bound is needed: a
    // fleetSize of 500 would otherwise run the index past the end of ships.
    for (int slot = 1; slot <= r.fleetSize[s] && slot <= kMaxFleetSize; ++slot) {
      const int n = side == kAthens ? slot : slot + kSlotsPerSide;
      c.that(r.ships[static_cast<std::size_t>(n)].strength != 0,
             ship(n, "strength") + " is 0, but fleetSize" + sideText + " is " +
                 std::to_string(r.fleetSize[s]));
    }
    for (std::size_t kind = Tally::AtStart; kind <= Tally::CapturedByBoarding; ++kind) {
      c.range("lossTally[" + std::to_string(kind) + "]" + sideText, r.lossTally[kind][s], 0,
              kind == Tally::Unused ? 0 : kMaxFleetSize);
    }
    // Each ship the side began with must be counted in exactly one of these kinds: 5 at the start
    // may be 2 sunk or surrendered, 1 off the map or aground, 2 in play and 0 captured.
    const int accounted = r.lossTally[Tally::SunkOrSurrendered][s] +
                          r.lossTally[Tally::LeftMapOrAground][s] + r.lossTally[Tally::InPlay][s] +
                          r.lossTally[Tally::CapturedByBoarding][s];
    c.that(accounted == r.lossTally[Tally::AtStart][s],
           "lossTally kinds 2, 3, 4 and 6 of side " + std::to_string(side) + " add up to " +
               std::to_string(accounted) + ", not to lossTally[1]" + sideText + " " +
               std::to_string(r.lossTally[Tally::AtStart][s]));
    for (std::size_t a = 1; a < kAttributes; ++a) {
      c.range("sideAttribute" + sideText + "[" + std::to_string(a) + "]", r.sideAttribute[s][a], 0,
              32767);
    }
    // 32767 is the largest 16-bit score, so in effect only a negative one is refused.
    c.range("sideScore" + sideText, r.sideScore[s], 0, 32767);
  }
}

void checkMap(Checker& c, const BattleRecord& r) {
  c.range("mapWidth", r.mapWidth, 1, 32767);
  c.range("mapHeight", r.mapHeight, 1, 32767);
  c.range("coastPointCount", r.coastPointCount, 0, kMaxCoastPoints);
  c.range("landFillCount", r.landFillCount, 0, kMaxLandFills);
  // Testing c.ok() first keeps a coastPointCount above kMaxCoastPoints from being used as an
  // index, since its range check has failed by then. Points count from 1; entry 0 and those beyond
  // the count are not checked.
  for (int i = 1; c.ok() && i <= r.coastPointCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    c.range("coastX[" + std::to_string(i) + "]", r.coastX[k], 0, r.mapWidth);
    c.range("coastY[" + std::to_string(i) + "]", r.coastY[k], 0, r.mapHeight);
  }
}

}  // namespace

// Runs every group of checks on one Checker and overwrites problem in both cases, leaving it empty
// on success.
bool checkRecord(const BattleRecord& r, std::string& problem) {
  Checker c;
  c.range("speedOfPlay", r.speedOfPlay, 1, 5);
  c.range("difficulty", r.difficulty, 1, 5);
  c.oneOf("soundLevel", r.soundLevel, {0, 10});
  c.oneOf("backgroundColour", r.backgroundColour, {16, 17, 18, 20, 21});
  c.range("paletteNumber", r.paletteNumber, 0, 1);
  // Any four bytes decode to a float, so infinities and NaN have to be caught here. Entry 0 is not
  // checked.
  for (std::size_t h = 1; h < kHeadings; ++h) {
    c.that(std::isfinite(r.headingAngle[h]),
           "headingAngle[" + std::to_string(h) + "] is not a finite number");
  }
  checkFleets(c, r);
  // Comes after checkFleets, so a ship missing from its fleet is reported before any fault inside
  // a ship.
  for (int n = 0; n <= kLastShip; ++n) checkShip(c, r, n);
  checkMap(c, r);
  c.range("weakThreshold", r.weakThreshold, 0, 32767);
  c.range("commandPointsPerStep", r.commandPointsPerStep, 0, 32767);
  c.range("scenarioNumber", r.scenarioNumber, 0, 32767);
  c.that(r.campaignStage == 0 || r.campaignStage >= kFirstCampaignStage,
         "campaignStage is " + std::to_string(r.campaignStage) + ", must be 0 or 10 and above");
  // The decoder has the same limit, so no text that passes here is too long to be read back.
  auto text = [&](const std::string& s, const std::string& name) {
    c.that(s.size() <= kMaxRecordText, name + " is " + std::to_string(s.size()) +
                                           " bytes long, at most " +
                                           std::to_string(kMaxRecordText) + " are allowed");
  };
  for (std::size_t i = 0; i < kFates; ++i)
    text(r.fateName[i], "fateName[" + std::to_string(i) + "]");
  for (std::size_t i = 0; i < kSpeeds; ++i) {
    text(r.speedName[i], "speedName[" + std::to_string(i) + "]");
  }
  for (std::size_t i = 0; i < kSides; ++i)
    text(r.sideName[i], "sideName[" + std::to_string(i) + "]");
  text(r.scenarioTitle, "scenarioTitle");
  problem = c.problem();
  return c.ok();
}

}  // namespace zod::record
