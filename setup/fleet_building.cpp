#include "setup/fleet_building.h"

#include <algorithm>

#include "common/app/screen_images.h"
#include "common/numeric/rounding.h"
#include "setup/campaign.h"
#include "setup/deployment.h"
#include "setup/scenario_file.h"

namespace zod::setup {
namespace {

using console::Console;
using record::Attribute;

constexpr int kRowRight = 38;       // rows are written up to this column
constexpr std::uint8_t kBar = 177;  // the medium-shade block
constexpr int kFirstBarRow = 6;     // the row of ship 1

struct Bar {
  Attribute::Id attribute;
  int column;
  int colour;
  int least;
};

// Each bar owns the columns up to the next one's start, so that a shorter bar leaves no remnant
// of a longer one.
constexpr Bar kBars[] = {{Attribute::Strength, 4, 14, 1},
                         {Attribute::Marines, 13, 11, 1},
                         {Attribute::Rowers, 22, 13, 1},
                         {Attribute::Endurance, 31, 12, 0}};
// The longest bar a field holds; only a value far past its limit could ask for more.
constexpr int kLongestBar = 9;

// The working values of one fleet building.
struct Yard {
  std::int16_t shipCost = 0;
  std::int16_t attributeCost = 0;
  AttributeLimits limit{};
};

enum class Next { PointsLine, Prompt, Done };

int barLength(int value, int limit, int least) {
  // The quotient as a real, as the original computed it; floorToInt takes a zero limit's
  // infinity or NaN without harm.
  const int n = numeric::floorToInt(8.0f * static_cast<float>(value) / static_cast<float>(limit));
  return std::clamp(n, least, kLongestBar);
}

// A refusal on row 25; it stays until the next command key is read.
void refuse(Console& con, const std::string& text, std::optional<int> number = {},
            const std::string& after = {}) {
  con.locate(25, 1);
  con.print(text);
  if (number) con.printInteger(*number);
  if (!after.empty()) con.print(after);
  con.padToColumn(kRowRight);
}

std::int16_t& athens(SetupState& state, std::size_t a) {
  return state.rec.sideAttribute[record::kAthens][a];
}
std::int16_t sparta(const SetupState& state, std::size_t a) {
  return state.rec.sideAttribute[record::kSparta][a];
}

Next addShip(Console& con, SetupState& state, const Yard& yard) {
  record::BattleRecord& rec = state.rec;
  if (yard.shipCost > state.campaign.points) {
    refuse(con, "You need", yard.shipCost, "to build another");
    return Next::PointsLine;
  }
  if (rec.fleetSize[record::kAthens] >= kMaxCampaignFleet) return Next::Prompt;
  ++rec.fleetSize[record::kAthens];
  state.campaign.points = numeric::saturate16(state.campaign.points - yard.shipCost);
  drawFleetBars(con, rec, yard.limit);
  return Next::PointsLine;
}

Next scrapShip(Console& con, SetupState& state, const Yard& yard) {
  record::BattleRecord& rec = state.rec;
  if (rec.fleetSize[record::kAthens] < 2) return Next::Prompt;
  --rec.fleetSize[record::kAthens];
  state.campaign.points = numeric::saturate16(state.campaign.points + yard.shipCost);
  drawFleetBars(con, rec, yard.limit);
  return Next::PointsLine;
}

// A raise adds a fifth of Sparta's value while the value is below the limit, so the last raise
// may pass it; every raise makes later ships dearer. Against a small Sparta value the fifth rounds
// to nothing: a raise that would not move the value is refused as at the maximum, so that nothing
// is charged for it.
Next raiseAttribute(Console& con, SetupState& state, Yard& yard) {
  const int cost = yard.attributeCost * state.rec.fleetSize[record::kAthens];
  if (cost > state.campaign.points) {
    refuse(con, "You need", cost, "to increase attributes");
    return Next::PointsLine;
  }
  std::string key;
  const int a = askAttribute(con, key);
  if (a == 0) return Next::PointsLine;
  const auto i = static_cast<std::size_t>(a);
  const std::int16_t raised = numeric::roundTo16(static_cast<float>(athens(state, i)) +
                                                 0.2f * static_cast<float>(sparta(state, i)));
  if (athens(state, i) >= yard.limit[i] || raised == athens(state, i)) {
    refuse(con, "Attribute " + key + " at maximum...");
    return Next::PointsLine;
  }
  athens(state, i) = raised;
  state.campaign.points = numeric::saturate16(state.campaign.points - cost);
  yard.shipCost = numeric::saturate16(yard.shipCost + yard.attributeCost);
  drawFleetBars(con, state.rec, yard.limit);
  return Next::PointsLine;
}

// A lowering takes three twentieths of Sparta's value while the value is at least 0.7 of it, and
// refunds what a raise costs: raising and lowering are not symmetric. A lowering that would not
// move the value (Sparta's value 0 to 3) is refused as at the minimum: it would refund its cost
// again and again, points for nothing.
Next lowerAttribute(Console& con, SetupState& state, Yard& yard) {
  std::string key;
  const int a = askAttribute(con, key);
  if (a == 0) return Next::PointsLine;
  const auto i = static_cast<std::size_t>(a);
  const float spartaValue = static_cast<float>(sparta(state, i));
  const std::int16_t lowered =
      numeric::roundTo16(static_cast<float>(athens(state, i)) - 0.15f * spartaValue);
  if (static_cast<float>(athens(state, i)) < 0.7f * spartaValue || lowered == athens(state, i)) {
    refuse(con, "Attribute " + key + " at minimum...");
    return Next::PointsLine;
  }
  athens(state, i) = lowered;
  state.campaign.points = numeric::saturate16(
      state.campaign.points + yard.attributeCost * state.rec.fleetSize[record::kAthens]);
  yard.shipCost = numeric::saturate16(yard.shipCost - yard.attributeCost);
  drawFleetBars(con, state.rec, yard.limit);
  return Next::PointsLine;
}

// "D": the fleet is final. The campaign file must hold it before the battle starts: when it cannot
// be written the player is told and stays in fleet building.
Next finish(Console& con, SetupState& state) {
  record::BattleRecord& rec = state.rec;
  const std::int16_t ships = rec.fleetSize[record::kAthens];
  rec.lossTally[record::Tally::AtStart][record::kAthens] = ships;
  rec.lossTally[record::Tally::InPlay][record::kAthens] = ships;
  rec.weakThreshold =
      numeric::roundTo16(0.2f * static_cast<float>(std::min(athens(state, Attribute::Strength),
                                                            sparta(state, Attribute::Strength))));
  std::string error;
  if (!writeCampaignFile(state, error)) {
    refuse(con, "campaign.dat could not be saved");
    return Next::Prompt;
  }
  con.clear();
  deployShips(rec, state.start);
  return Next::Done;
}

Next dispatch(Console& con, SetupState& state, Yard& yard, const std::string& key) {
  if (key == "D") return finish(con, state);
  if (key == "A") return addShip(con, state, yard);
  if (key == "S") return scrapShip(con, state, yard);
  if (key == "0") return raiseAttribute(con, state, yard);
  if (key == ".") return lowerAttribute(con, state, yard);
  return Next::PointsLine;
}

void showPoints(Console& con, int points) {
  con.locate(3, 17);
  con.printInteger(points);
  con.print("points available");
  con.padToColumn(kRowRight);
}

std::string readCommand(Console& con) {
  con.locate(24, 1);
  con.padToColumn(kRowRight);
  con.locate(24, 1);
  con.print("Command? or (D)one ");
  std::string key = con.waitKey();
  con.locate(25, 1);
  con.padToColumn(kRowRight);
  return key;
}

}  // namespace

void drawFleetBars(Console& con, const record::BattleRecord& rec, const AttributeLimits& limit) {
  const auto& value = rec.sideAttribute[record::kAthens];
  const int ships = std::clamp<int>(rec.fleetSize[record::kAthens], 0, kMaxCampaignFleet);
  for (int r = 1; r <= ships; ++r) {
    const int row = kFirstBarRow + r - 1;
    for (const Bar& bar : kBars) {
      con.textColour(bar.colour, 0);
      con.locate(row, bar.column);
      const int n = barLength(value[bar.attribute], limit[bar.attribute], bar.least);
      con.print(std::string(static_cast<std::size_t>(n), static_cast<char>(kBar)));
      if (bar.column + kLongestBar - 1 < kRowRight) con.padToColumn(bar.column + kLongestBar - 1);
    }
    con.padToColumn(kRowRight);
  }
  for (int r = ships + 1; r <= kMaxCampaignFleet; ++r) {
    con.locate(kFirstBarRow + r - 1, 4);
    con.padToColumn(kRowRight);
  }
}

int askAttribute(Console& con, std::string& key) {
  con.locate(24, 1);
  con.print("Which to change? (S) (M) (R) ");
  key = con.waitKey();
  if (key == "S") return Attribute::Strength;
  if (key == "M") return Attribute::Marines;
  if (key == "R") return Attribute::Rowers;
  return 0;
}

Outcome runFleetBuilding(Console& con, SetupState& state) {
  record::BattleRecord& rec = state.rec;
  Yard yard;
  yard.shipCost = static_cast<std::int16_t>(200 * rec.difficulty + 800);
  yard.attributeCost = static_cast<std::int16_t>(20 * rec.difficulty + 80);
  // A fleet that came home with nothing gets one ship, paid for even beyond the points.
  if (rec.fleetSize[record::kAthens] == 0) {
    rec.fleetSize[record::kAthens] = 1;
    state.campaign.points = numeric::saturate16(state.campaign.points - yard.shipCost);
  }

  std::string error;
  if (!readScenarioFile(con, state, error)) return Outcome::refused(error);
  // The player may add ships up to six: each needs its own start position.
  if (state.athensPositions < kMaxCampaignFleet) {
    return Outcome::refused(state.scenarioFileName + " has start positions for " +
                            std::to_string(state.athensPositions) +
                            " Athens ships; a campaign needs 6");
  }

  yard.limit[Attribute::Endurance] =
      std::max(athens(state, Attribute::Endurance), sparta(state, Attribute::Endurance));
  for (std::size_t a : {Attribute::Strength, Attribute::Marines, Attribute::Rowers}) {
    yard.limit[a] = numeric::roundTo16(static_cast<float>(sparta(state, a)) * 1.33333f);
  }
  // Athens starts equal to Sparta in everything but Endurance.
  for (std::size_t a :
       {std::size_t{1}, std::size_t{Attribute::Marines}, std::size_t{Attribute::Rowers},
        std::size_t{Attribute::ShipSize}, std::size_t{Attribute::Strength}}) {
    athens(state, a) = sparta(state, a);
  }

  con.textScreen(40);
  app::showScreenImage(con, state.gameDir, "fleet.bld", app::ImageMessage::UntilAKey);
  drawFleetBars(con, rec, yard.limit);
  Next next = Next::PointsLine;
  for (;;) {
    if (next == Next::PointsLine) showPoints(con, state.campaign.points);
    next = dispatch(con, state, yard, readCommand(con));
    if (next == Next::Done) return Outcome::deployed();
  }
}

}  // namespace zod::setup
