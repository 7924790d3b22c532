/*
 * Loads one scenario file into the battle record and the start positions. The items are read
 * strictly in file order, so every value has to be consumed even when it is not needed, or the
 * later ones would be misread. Fleet sizes are settled midway, after the names and counts and
 * before the positions. All work is done on copies that replace the caller's state only when the
 * last item has been read. state.difficultyFactors must be loaded beforehand, because the
 * attributes are scaled with it.
 */
#include "setup/scenario_file.h"

#include <algorithm>
#include <system_error>

#include "common/files/data_files.h"
#include "common/files/item_reader.h"
#include "common/files/read_file.h"
#include "common/numeric/rounding.h"
#include "setup/option_prompts.h"

namespace zod::setup {
namespace {

using record::Attribute;

// One grid square of the coastline and land fill points, in map units.
constexpr int kGridSquare = 20;

// Item 3 of the file. The counts are checked against their tables as they are read: nothing in a
// file is used as a count before that.
struct Layout {
  std::int16_t athensShips = 0;
  std::int16_t spartaShips = 0;
  std::int16_t coastPoints = 0;
  std::int16_t landFills = 0;
};

// The order of the calls is the order of the values in the file, and the chain stops at the first
// one that fails. The map size is at least 1, which readCoastline relies on for its clamping.
bool readLayout(files::ItemReader& in, record::BattleRecord& rec, StartPositions& start,
                Layout& layout) {
  constexpr int kMax = 32767;
  return in.readInt(layout.athensShips, "Athens ship count", 1, record::kMaxFleetSize) &&
         in.readInt(layout.spartaShips, "Sparta ship count", 1, record::kMaxFleetSize) &&
         in.readInt(rec.mapWidth, "map width", 1, kMax) &&
         in.readInt(rec.mapHeight, "map height", 1, kMax) && in.readInt(rec.viewX, "view x") &&
         in.readInt(rec.viewY, "view y") &&
         in.readInt(layout.coastPoints, "coastline point count", 0, record::kMaxCoastPoints) &&
         in.readInt(layout.landFills, "land fill point count", 0, record::kMaxLandFills) &&
         in.readInt(start.startHeading[record::kAthens], "Athens heading", 1, 6) &&
         in.readInt(start.startHeading[record::kSparta], "Sparta heading", 1, 6);
}

// All of Athens's attributes come first, then all of Sparta's, each numbered from 1.
bool readAttributes(files::ItemReader& in, record::BattleRecord& rec) {
  for (int side = record::kAthens; side <= record::kSparta; ++side) {
    for (std::size_t a = 1; a < record::kAttributes; ++a) {
      // A ship of strength 0 would be an empty slot: every side needs at least 1.
      const int lo = a == Attribute::Strength ? 1 : 0;
      const std::string what =
          (side == record::kAthens ? "Athens attribute " : "Sparta attribute ") + std::to_string(a);
      if (!in.readInt(rec.sideAttribute[static_cast<std::size_t>(side)][a], what, lo, 32767)) {
        return false;
      }
    }
  }
  return true;
}

// Every attribute but Strength times its side's factor for the difficulty, in single precision
// as the original computed it.
void scaleForDifficulty(record::BattleRecord& rec, const DifficultyFactors& factors) {
  // The clamp keeps the index off column 0, whose factor of 0 would wipe out the attributes.
  const auto level = static_cast<std::size_t>(std::clamp<int>(rec.difficulty, 1, 5));
  for (std::size_t s = record::kAthens; s <= record::kSparta; ++s) {
    // Strength is the last attribute, so the loop ends just before it. At difficulty 1 a value of
    // 60 becomes 69 for Athens and 54 for Sparta.
    for (std::size_t a = 1; a < Attribute::Strength; ++a) {
      const float scaled = static_cast<float>(rec.sideAttribute[s][a]) * factors[s][level];
      rec.sideAttribute[s][a] = numeric::roundTo16(scaled);
    }
  }
}

bool readPair(files::ItemReader& in, const std::string& what, std::int16_t& x, std::int16_t& y) {
  return in.readInt(x, what + " x") && in.readInt(y, what + " y");
}

// Coastline points are grid squares, moved to the middle of the square and kept on the map.
bool readCoastline(files::ItemReader& in, record::BattleRecord& rec, int count) {
  for (int k = 1; k <= count; ++k) {
    std::int16_t column = 0, row = 0;
    if (!readPair(in, "coastline point " + std::to_string(k), column, row)) return false;
    const auto i = static_cast<std::size_t>(k);
    // Column 3 gives 3 * 20 - 11 = 49; column 0 gives -11, which becomes 0; on a map 320 wide
    // column 17 gives 329, which becomes 320. The unary plus turns the width into an int, so that
    // all arguments of std::clamp have one type.
    rec.coastX[i] =
        static_cast<std::int16_t>(std::clamp(column * kGridSquare - 11, 0, +rec.mapWidth));
    rec.coastY[i] =
        static_cast<std::int16_t>(std::clamp(row * kGridSquare - 11, 0, +rec.mapHeight));
  }
  // The count is stored only after all points have been read; they occupy the slots from 1 to
  // count.
  rec.coastPointCount = static_cast<std::int16_t>(count);
  return true;
}

bool readLandFills(files::ItemReader& in, record::BattleRecord& rec, int count) {
  for (int k = 1; k <= count; ++k) {
    std::int16_t column = 0, row = 0;
    if (!readPair(in, "land fill point " + std::to_string(k), column, row)) return false;
    const auto i = static_cast<std::size_t>(k);
    // Unlike coastline points, these are neither shifted nor held to the map: column 3 gives 60.
    // Saturation only guards the 16-bit range, so column 2000 gives 32767, not a wrapped 40000.
    rec.landFillX[i] = numeric::saturate16(column * kGridSquare);
    rec.landFillY[i] = numeric::saturate16(row * kGridSquare);
  }
  rec.landFillCount = static_cast<std::int16_t>(count);
  return true;
}

// Item 7 and, when its marker flag is set, item 8: read only to reach the start positions.
bool skipMarkers(files::ItemReader& in) {
  // Both values are present even when the flag is 0; only the three pairs after them are optional.
  std::int16_t marker = 0, further = 0;
  if (!in.readInt(marker, "marker flag") || !in.readInt(further, "marker value")) return false;
  if (marker == 0) return true;
  for (int k = 1; k <= 3; ++k) {
    std::int16_t column = 0, row = 0;
    if (!readPair(in, "marker " + std::to_string(k), column, row)) return false;
  }
  return true;
}

bool readPositions(files::ItemReader& in, StartPositions& start, int side, int count) {
  for (int i = 1; i <= count; ++i) {
    // deployShips looks up Sparta's ships at 10 + i, so kSlotsPerSide and that offset must agree.
    const auto k =
        static_cast<std::size_t>(side == record::kAthens ? i : record::kSlotsPerSide + i);
    const std::string what =
        (side == record::kAthens ? "Athens ship " : "Sparta ship ") + std::to_string(i);
    if (!readPair(in, what, start.startX[k], start.startY[k])) return false;
  }
  return true;
}

}  // namespace

bool readScenarioFile(console::Console& con, SetupState& state, std::string& error) {
  const std::string& name = state.scenarioFileName;
  const std::filesystem::path path = files::findDataFile(state.gameDir, name);
  std::error_code ec;
  // The error code overload reports failure without throwing; a directory of that name also counts
  // as not found.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "Scenario file " + name + " not found";
    return false;
  }
  std::string text;
  if (!files::readWholeFile(path, text, error)) {
    error = "Scenario file " + name + " cannot be read";
    return false;
  }

  // Everything goes into copies, so that a file refused half-way leaves nothing behind.
  record::BattleRecord rec = state.rec;
  StartPositions start;
  Layout layout;
  files::ItemReader in(std::move(text), name);
  // Hands the reader's own message to the caller; it serves the steps that fail while reading
  // items.
  auto fault = [&] {
    error = in.error();
    return false;
  };

  if (!in.readText(rec.scenarioTitle, "title") ||
      !in.readText(rec.sideName[record::kAthens], "name of side 1") ||
      !in.readText(rec.sideName[record::kSparta], "name of side 2") ||
      !readLayout(in, rec, start, layout) || !readAttributes(in, rec)) {
    return fault();
  }

  // Scenario 0 lets the player choose the sizes. This waits until here because the prompt needs
  // Sparta's name from the file.
  if (rec.scenarioNumber == 0) {
    askFleetSizes(con, rec);
  } else {
    // Sparta's size comes from the file. Athens's does too, except from the first campaign stage
    // on, when the fleet built up so far is kept.
    rec.fleetSize[record::kSparta] = layout.spartaShips;
    if (rec.campaignStage < record::kFirstCampaignStage)
      rec.fleetSize[record::kAthens] = layout.athensShips;
  }
  // Ships the file has no start position for would all lie at (0, 0): refuse them.
  const int athens = rec.fleetSize[record::kAthens];
  // Reached when a campaign fleet is empty; runFleetBuilding avoids it by granting one ship before
  // it calls this.
  if (athens < 1) {
    error = name + ": Athens has no ships for this battle";
    return false;
  }
  if (athens > layout.athensShips) {
    error = name + " has start positions for " + std::to_string(layout.athensShips) +
            " Athens ships, not for " + std::to_string(athens);
    return false;
  }
  for (std::size_t s = record::kAthens; s <= record::kSparta; ++s) {
    rec.lossTally[record::Tally::AtStart][s] = rec.fleetSize[s];
    rec.lossTally[record::Tally::InPlay][s] = rec.fleetSize[s];
  }

  // The attributes were read afresh from the file above, so loading a scenario again does not
  // scale them twice.
  scaleForDifficulty(rec, state.difficultyFactors);
  // A fifth of the smaller Strength: with 50 and 40 the threshold is 8.
  rec.weakThreshold = numeric::roundTo16(
      0.2f * static_cast<float>(std::min(rec.sideAttribute[record::kAthens][Attribute::Strength],
                                         rec.sideAttribute[record::kSparta][Attribute::Strength])));

  // All of Athens's listed positions are read, even beyond its present fleet: Sparta's follow them
  // in the file, and ships added later in fleet building need them. For Sparta only as many are
  // read as it has ships.
  if (!readCoastline(in, rec, layout.coastPoints) || !readLandFills(in, rec, layout.landFills) ||
      !skipMarkers(in) || !readPositions(in, start, record::kAthens, layout.athensShips) ||
      !readPositions(in, start, record::kSparta, rec.fleetSize[record::kSparta])) {
    return fault();
  }

  // Nothing can be refused from here on. runFleetBuilding checks athensPositions to make sure that
  // a full campaign fleet can be placed.
  state.rec = std::move(rec);
  state.start = start;
  state.athensPositions = layout.athensShips;
  return true;
}

}  // namespace zod::setup
