/*
 * Writes scenario files from a few numbers and prepares the state that set-up tests start from.
 * The text takes its coast and land counts from the lists but its ship counts from their own
 * fields, so ships and positions may differ in number. The constructor loads the fixed tables, and
 * atFleetBuilding then fills in what the earlier menus would have chosen.
 */
#include <sstream>

#include "setup/deployment.h"
#include "setup_rig.h"

namespace zod::setup::testing {
namespace {

void pairs(std::ostringstream& out, const Points& points) {
  for (const auto& [x, y] : points) out << x << "," << y << "\n";
}

}  // namespace

ScenarioFields ScenarioFields::campaign() {
  ScenarioFields s;
  s.athensCount = 6;
  s.athens = {{100, 50}, {100, 100}, {100, 150}, {100, 200}, {100, 250}, {100, 300}};
  return s;
}

std::string ScenarioFields::text() const {
  std::ostringstream out;
  out << title << "\n" << sideNames << "\n";
  out << athensCount << "," << spartaCount << "," << width << "," << height << "," << viewX << ","
      << viewY << "," << coast.size() << "," << land.size() << "," << headingA << "," << headingS
      << "\n";
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    // A line break after the sixth value puts the twelve attributes on two lines of six.
    out << attributes[i] << (i + 1 == attributes.size() || i == 5 ? "\n" : ",");
  }
  pairs(out, coast);
  pairs(out, land);
  // An odd number of values would end in a comma and run into the first Athens pair.
  for (std::size_t i = 0; i < marker.size(); ++i) out << marker[i] << (i % 2 ? "\n" : ",");
  pairs(out, athens);
  pairs(out, sparta);
  return out.str();
}

SetupSession::SetupSession(const std::string& tokens)
    : GameFolder("zod_setup"), HeadlessConsole(tokens), session{con, options, {}} {
  options.gameDir = dir_.string();
  state.gameDir = dir_;
  state.difficultyFactors = loadFixedTables(state.rec);
  con.keyLabelsOff();  // as the program's start-up does: row 25 is its own
}

void SetupSession::atFleetBuilding(const std::vector<int>& attributes, int points, int ships,
                                   int difficulty) {
  ScenarioFields fields = ScenarioFields::campaign();
  fields.attributes = attributes;
  put("scen1.dat", fields.text());
  state.rec.difficulty = static_cast<std::int16_t>(difficulty);
  state.rec.speedOfPlay = 3;
  state.rec.backgroundColour = 16;
  state.rec.campaignStage = 10;
  state.rec.scenarioNumber = 1;
  state.scenarioFileName = "scen1.dat";
  state.campaign.points = static_cast<std::int16_t>(points);
  state.campaign.carriedShips = static_cast<std::int16_t>(ships);
  // The carried ships count as the fleet's present size too, so both fields get the same number.
  state.rec.fleetSize[1] = static_cast<std::int16_t>(ships);
}

}  // namespace zod::setup::testing
