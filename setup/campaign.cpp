#include "setup/campaign.h"

#include <algorithm>
#include <initializer_list>

#include "common/console/text.h"
#include "common/files/atomic_file.h"
#include "common/files/game_dir.h"
#include "common/files/item_reader.h"
#include "common/files/read_file.h"
#include "common/record/numeric.h"
#include "setup/deployment.h"
#include "setup/fleet_building.h"
#include "setup/option_prompts.h"

namespace zod::setup {
namespace {

constexpr int kShipPrice = 1000;

bool oneOf(int value, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

}  // namespace

std::string scenarioFileNameFor(int scenarioNumber) {
  const int digit = (scenarioNumber % 10 + 10) % 10;
  return "scen" + std::to_string(digit) + ".dat";
}

CampaignValues newCampaignValues(int difficulty) {
  const int points = record::roundToInt((3 - difficulty) * 600 + 6000);
  const int ships = std::min(points / kShipPrice, kMaxCampaignFleet);
  CampaignValues c;
  c.carriedShips = static_cast<std::int16_t>(ships);
  c.points = record::saturate16(points - kShipPrice * ships);
  return c;
}

void refitCapturedShips(CampaignValues& c, int difficulty) {
  if (c.capturedShips < 1) return;
  const int refitCost = 100 * difficulty + 400;
  // Points below zero pay for no ship: the count must not turn negative and refund points.
  int refitted = std::max(0, std::min<int>(c.capturedShips, c.points / refitCost));
  if (c.carriedShips + refitted > kMaxCampaignFleet) refitted = kMaxCampaignFleet - c.carriedShips;
  refitted = std::max(0, refitted);
  c.capturedShips = static_cast<std::int16_t>(refitted);
  c.points = record::saturate16(c.points - refitCost * refitted);
}

std::string campaignFileLine(const CampaignValues& c, const record::BattleRecord& rec) {
  std::string line;
  for (int value :
       {+c.points, +rec.campaignStage, +c.carriedShips, +c.capturedShips, +rec.backgroundColour,
        +rec.paletteNumber, +rec.speedOfPlay, +rec.difficulty, +rec.soundLevel}) {
    line += console::formatInteger(value);
  }
  return line + "\r\n";
}

bool parseCampaignFile(std::string text, CampaignValues& campaign, record::BattleRecord& rec,
                       std::string& error) {
  files::ItemReader in(std::move(text), kCampaignFileName);
  if (in.atEnd()) {
    // So sundavor leaves it when a campaign has run out of ships and points.
    error = "No campaign to continue: campaign.dat is empty";
    return false;
  }
  CampaignValues c;
  std::int16_t stage = 0, background = 0, palette = 0, speed = 0, difficulty = 0, sound = 0;
  const bool read = in.readInt(c.points, "points") && in.readInt(stage, "stage", 0) &&
                    in.readInt(c.carriedShips, "carried ships", 0, kMaxCampaignFleet) &&
                    in.readInt(c.capturedShips, "captured ships", 0) &&
                    in.readInt(background, "background colour") &&
                    in.readInt(palette, "palette", 0, 1) &&
                    in.readInt(speed, "speed of play", 1, 5) &&
                    in.readInt(difficulty, "difficulty", 1, 5) && in.readInt(sound, "sound level");
  if (!read) {
    error = in.error();
    return false;
  }
  // Stages 1 to 9 are never written; the colours and the sound have their few values.
  if (stage >= 1 && stage <= 9) {
    error = std::string(kCampaignFileName) + ": stage " + std::to_string(stage) +
            " is not a campaign stage";
    return false;
  }
  if (!oneOf(background, {16, 17, 18, 20, 21})) {
    error = std::string(kCampaignFileName) + ": background colour " + std::to_string(background) +
            " is not one of 16, 17, 18, 20, 21";
    return false;
  }
  if (!oneOf(sound, {0, 10})) {
    error = std::string(kCampaignFileName) + ": sound level " + std::to_string(sound) +
            " is neither 0 nor 10";
    return false;
  }
  campaign = c;
  rec.campaignStage = stage;
  rec.backgroundColour = background;
  rec.paletteNumber = palette;
  rec.speedOfPlay = speed;
  rec.difficulty = difficulty;
  rec.soundLevel = sound;
  return true;
}

Outcome startNewCampaign(console::Console& con, SetupState& state) {
  record::BattleRecord& rec = state.rec;
  askOptions(con, rec);
  rec.campaignStage = 10;
  const CampaignValues start = newCampaignValues(rec.difficulty);
  state.campaign.points = start.points;
  state.campaign.carriedShips = start.carriedShips;
  rec.fleetSize[record::kAthens] = start.carriedShips;
  rec.scenarioNumber = 1;
  state.scenarioFileName = scenarioFileNameFor(1);
  return runFleetBuilding(con, state);
}

Outcome loadCampaign(console::Console& con, SetupState& state) {
  const std::optional<std::filesystem::path> path =
      files::GameDir(state.gameDir).find(kCampaignFileName);
  if (!path) return Outcome::refused("No campaign to continue: campaign.dat not found");
  std::string text, error;
  if (!files::readWholeFile(*path, text, error)) {
    return Outcome::refused("campaign.dat cannot be read");
  }
  if (!parseCampaignFile(std::move(text), state.campaign, state.rec, error)) {
    return Outcome::refused(error);
  }
  record::BattleRecord& rec = state.rec;
  if (rec.campaignStage == 0) return startNewCampaign(con, state);

  refitCapturedShips(state.campaign, rec.difficulty);
  rec.fleetSize[record::kAthens] =
      static_cast<std::int16_t>(state.campaign.carriedShips + state.campaign.capturedShips);
  rec.scenarioNumber = static_cast<std::int16_t>(rec.campaignStage % 10 + 1);
  state.scenarioFileName = scenarioFileNameFor(rec.scenarioNumber);
  fillFatigueRate(rec);
  return Outcome::menu();
}

bool writeCampaignFile(const SetupState& state, std::string& error) {
  const std::filesystem::path path =
      files::GameDir(state.gameDir).pathForWriting(kCampaignFileName);
  return files::writeFileAtomically(path, campaignFileLine(state.campaign, state.rec), error);
}

}  // namespace zod::setup
