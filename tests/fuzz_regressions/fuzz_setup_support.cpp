// The fuzz entries of the set-up program's files: a scenario file must be refused whole or give a
// record that deploys into one the battle accepts; a campaign file must be refused with a message
// naming it, or read as values that set-up takes and that write back to what was read.

#include <string>

#include "common/console/console.h"
#include "common/console/key_script.h"
#include "common/platform/headless_platform.h"
#include "common/record/campaign_file.h"
#include "common/record/record_file.h"
#include "setup/campaign.h"
#include "setup/deployment.h"
#include "setup/scenario_file.h"
#include "setup/setup_state.h"
#include "tests/fuzz_regressions/fuzz_entry.h"
#include "tests/fuzz_regressions/temp_file.h"

namespace zod::fuzz {
namespace {

bool sameScenarioState(const setup::SetupState& a, const setup::SetupState& b) {
  return a.rec == b.rec && a.start.startHeading == b.start.startHeading &&
         a.start.startX == b.start.startX && a.start.startY == b.start.startY &&
         a.athensPositions == b.athensPositions;
}

// Scenario 1 as a single battle; as the third battle of a campaign with six Athens ships; and as
// scenario 0, whose fleet sizes the player gives (5 and 4 here) once the sides are named.
enum class ScenarioUse { Single, Campaign, AskedSizes };

std::string readScenario(const TempFile& file, ScenarioUse use) {
  platform::HeadlessPlatform platform;
  console::ConsoleOptions options;
  options.scripted = true;  // when the keys run out, a question ends the run rather than waits
  std::string error;
  if (use == ScenarioUse::AskedSizes &&
      !console::parseKeyTokens("5 4", false, options.script, error)) {
    return "the fleet-size keys: " + error;
  }
  console::Console con(platform, options);
  setup::SetupState state;
  state.gameDir = file.dir();
  state.difficultyFactors = setup::loadFixedTables(state.rec);
  state.scenarioFileName = file.path().filename().string();
  record::BattleRecord& rec = state.rec;
  rec.scenarioNumber = use == ScenarioUse::AskedSizes ? 0 : 1;
  rec.speedOfPlay = 3;
  rec.difficulty = use == ScenarioUse::Campaign ? 5 : 3;
  rec.backgroundColour = 17;
  if (use == ScenarioUse::Campaign) {
    rec.campaignStage = 12;
    rec.fleetSize[record::kAthens] = setup::kMaxCampaignFleet;
  }
  setup::fillFatigueRate(rec);
  const setup::SetupState before = state;

  if (!setup::readScenarioFile(con, state, error)) {
    if (error.find("scen1.dat") == std::string::npos) return "the error names no file: " + error;
    if (!sameScenarioState(state, before)) return "a refused scenario changed the set-up state";
    return {};
  }
  for (int side : {record::kAthens, record::kSparta}) {
    const int ships = rec.fleetSize[static_cast<std::size_t>(side)];
    if (ships < 1 || ships > record::kMaxFleetSize) return "a fleet of " + std::to_string(ships);
  }
  if (state.athensPositions < rec.fleetSize[record::kAthens]) return "Athens ships lack places";
  // What set-up does next: deploy, then save the record, which the battle program reads again.
  setup::deployShips(rec, state.start);
  std::string problem;
  if (!record::checkRecord(rec, problem)) return "an accepted scenario deploys badly: " + problem;
  return {};
}

}  // namespace

std::string consumeScenarioFile(Bytes bytes) {
  const TempFile file("scen1.dat", bytes);
  if (!file.written()) return "cannot write " + file.path().string();
  for (ScenarioUse use : {ScenarioUse::Single, ScenarioUse::Campaign, ScenarioUse::AskedSizes}) {
    if (std::string problem = readScenario(file, use); !problem.empty()) return problem;
  }
  return {};
}

std::string consumeCampaignFile(Bytes bytes) {
  const std::string text(asText(bytes));
  record::CampaignValues values;
  values.points = 77;  // a mark that a refused read must leave in place
  const record::CampaignValues mark = values;
  std::string error;
  if (!record::parseCampaign(text, values, error)) {
    if (error.find(record::kCampaignFileName) == std::string::npos) {
      return "the error names no file: " + error;
    }
    if (!(values == mark)) return "a refused campaign file changed the values";
    return {};
  }
  record::CampaignValues again;
  if (!record::parseCampaign(record::formatCampaign(values), again, error) || !(again == values)) {
    return "the campaign file cannot be read back as it was written";
  }
  // Set-up takes the values into its state and the record, and writes back what it took.
  setup::CampaignValues campaign;
  record::BattleRecord rec;
  setup::takeCampaignFileValues(values, campaign, rec);
  if (!(setup::campaignFileValues(campaign, rec) == values)) {
    return "set-up does not write back the campaign values it read";
  }
  // The next battle's Athens fleet: the carried ships and the captured ones refitted.
  setup::refitCapturedShips(campaign, rec.difficulty);
  const int fleet = campaign.carriedShips + campaign.capturedShips;
  if (rec.campaignStage != 0 && (fleet < 0 || fleet > setup::kMaxCampaignFleet)) {
    return "a campaign fleet of " + std::to_string(fleet) + " ships";
  }
  return {};
}

}  // namespace zod::fuzz
