/*
 * Prepares a campaign's next battle, either from fresh values or from the campaign file. The state
 * is shared between the campaign values and the battle record, which both hold the stage and the
 * options: takeCampaignFileValues spreads a file's values over the two, and campaignFileValues
 * gathers them again for writing. Loading then refits captured ships, sets the fleet size and
 * picks the scenario, while a new campaign goes on to fleet building.
 */
#include "setup/campaign.h"

#include <algorithm>

#include "common/files/game_dir.h"
#include "common/numeric/rounding.h"
#include "setup/deployment.h"
#include "setup/fleet_building.h"
#include "setup/option_prompts.h"

namespace zod::setup {
namespace {

constexpr int kShipPrice = 1000;

}  // namespace

std::string scenarioFileNameFor(int scenarioNumber) {
  // The second remainder step brings negative numbers into 0 to 9: -1 gives 9, and 10 gives 0.
  const int digit = (scenarioNumber % 10 + 10) % 10;
  return "scen" + std::to_string(digit) + ".dat";
}

CampaignValues newCampaignValues(int difficulty) {
  // At difficulty 2 this is 6600 points: six ships if the fleet limit allows them, and 600 points
  // left over. Ships refused by the limit are not paid for.
  const int points = numeric::roundToInt((3 - difficulty) * 600 + 6000);
  const int ships = std::min(points / kShipPrice, kMaxCampaignFleet);
  CampaignValues c;
  c.carriedShips = static_cast<std::int16_t>(ships);
  c.points = numeric::saturate16(points - kShipPrice * ships);
  return c;
}

void refitCapturedShips(CampaignValues& c, int difficulty) {
  if (c.capturedShips < 1) return;
  // At difficulty 3 a refit costs 700, so 1500 points refit two of four captured ships and leave
  // 100.
  const int refitCost = 100 * difficulty + 400;
  // Points below zero pay for no ship: the count must not turn negative and refund points.
  int refitted = std::max(0, std::min<int>(c.capturedShips, c.points / refitCost));
  // If the carried ships alone exceed the limit, the room is negative; the next line raises it to
  // zero.
  if (c.carriedShips + refitted > kMaxCampaignFleet) refitted = kMaxCampaignFleet - c.carriedShips;
  refitted = std::max(0, refitted);
  // From here on the field counts refitted ships only; captured ships that were not refitted are
  // given up.
  c.capturedShips = static_cast<std::int16_t>(refitted);
  c.points = numeric::saturate16(c.points - refitCost * refitted);
}

// The record wins for the stage and the options; points and ship counts come from the campaign
// values.
CampaignValues campaignFileValues(const CampaignValues& c, const record::BattleRecord& rec) {
  CampaignValues values = c;
  values.stage = rec.campaignStage;
  values.backgroundColour = rec.backgroundColour;
  values.paletteNumber = rec.paletteNumber;
  values.speedOfPlay = rec.speedOfPlay;
  values.difficulty = rec.difficulty;
  values.soundLevel = rec.soundLevel;
  return values;
}

// The counterpart of campaignFileValues: a field shared with the record has to be handled in both.
void takeCampaignFileValues(const CampaignValues& values, CampaignValues& campaign,
                            record::BattleRecord& rec) {
  campaign = values;
  rec.campaignStage = values.stage;
  rec.backgroundColour = values.backgroundColour;
  rec.paletteNumber = values.paletteNumber;
  rec.speedOfPlay = values.speedOfPlay;
  rec.difficulty = values.difficulty;
  rec.soundLevel = values.soundLevel;
}

Outcome startNewCampaign(console::Console& con, SetupState& state) {
  record::BattleRecord& rec = state.rec;
  // Asked first, because the starting points depend on the difficulty chosen here.
  askOptions(con, rec);
  rec.campaignStage = record::kFirstCampaignStage;
  const CampaignValues start = newCampaignValues(rec.difficulty);
  state.campaign.points = start.points;
  state.campaign.carriedShips = start.carriedShips;
  rec.fleetSize[record::kAthens] = start.carriedShips;
  rec.scenarioNumber = 1;
  state.scenarioFileName = scenarioFileNameFor(1);
  return runFleetBuilding(con, state);
}

Outcome loadCampaign(console::Console& con, SetupState& state) {
  CampaignValues values;
  std::string error;
  switch (record::readCampaignFile(files::GameDir(state.gameDir), values, error)) {
    case record::CampaignRead::Read:
      break;
    case record::CampaignRead::Missing:
    case record::CampaignRead::Empty:
      return Outcome::refused("No campaign to continue: " + error);
    case record::CampaignRead::Unusable:
      return Outcome::refused(error);
  }
  // Reached only after a successful read, so a refusal leaves the state as it was.
  takeCampaignFileValues(values, state.campaign, state.rec);
  record::BattleRecord& rec = state.rec;
  // A file at stage 0 holds no battle to go on from, so the options are asked and a new campaign
  // begins.
  if (rec.campaignStage == 0) return startNewCampaign(con, state);

  // Has to come before the fleet size, which counts the captured ships that were refitted.
  refitCapturedShips(state.campaign, rec.difficulty);
  rec.fleetSize[record::kAthens] =
      static_cast<std::int16_t>(state.campaign.carriedShips + state.campaign.capturedShips);
  // The stage's last digit plus one: stage 10 plays scenario 1, stage 13 scenario 4.
  rec.scenarioNumber = static_cast<std::int16_t>(rec.campaignStage % 10 + 1);
  state.scenarioFileName = scenarioFileNameFor(rec.scenarioNumber);
  fillFatigueRate(rec);
  return Outcome::menu();
}

bool writeCampaignFile(const SetupState& state, std::string& error) {
  return record::writeCampaignFile(files::GameDir(state.gameDir),
                                   campaignFileValues(state.campaign, state.rec), error);
}

}  // namespace zod::setup
