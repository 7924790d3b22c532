#include "setup/main_menu.h"

#include "common/app/file_message.h"

#include "common/app/screen_images.h"
#include "common/console/keys.h"
#include "setup/campaign.h"
#include "setup/fleet_building.h"
#include "setup/option_prompts.h"
#include "setup/palette_menu.h"
#include "setup/scenario_file.h"

namespace zod::setup {
namespace {

using console::Console;

// Messages stop short of the last column, as the screen-image messages do.

Outcome singleBattle(Console& con, SetupState& state, int scenario) {
  state.scenarioFileName = scenarioFileNameFor(scenario);
  state.rec.scenarioNumber = static_cast<std::int16_t>(scenario);
  askOptions(con, state.rec);
  std::string error;
  if (!readScenarioFile(con, state, error)) return Outcome::refused(error);
  deployShips(state.rec, state.start);
  return Outcome::deployed();
}

// Keys are compared exactly as received: with Caps Lock on, a lower-case letter means Shift.
Outcome followKey(Console& con, SetupState& state, const std::string& key) {
  if (key == "C") {
    Outcome outcome = loadCampaign(con, state);
    if (outcome.kind == Outcome::Kind::Menu &&
        state.rec.campaignStage > record::kFirstCampaignStage) {
      return runFleetBuilding(con, state);
    }
    return outcome;
  }
  const PaletteChoice colours = choosePalette(con);
  state.rec.backgroundColour = colours.backgroundColour;
  state.rec.paletteNumber = colours.paletteNumber;
  if (key == "N") {
    state.rec.scenarioNumber = 1;
    return startNewCampaign(con, state);
  }
  // "1" to "4" pick their scenario; every other key the battle of chosen fleet sizes.
  const int digit = console::digitValue(key);
  return singleBattle(con, state, digit >= 1 && digit <= 4 ? digit : 0);
}

}  // namespace

void showMessage(Console& con, const std::string& text) {
  app::showFileMessage(con, text);
}

void runMainMenu(Console& con, SetupState& state) {
  std::string message;
  for (;;) {
    con.textScreen(40);
    app::showScreenImage(con, state.gameDir, "tinit.bld");
    if (!message.empty()) {
      con.textColour(12, 0);
      showMessage(con, message);
      con.textColour(7, 0);
    }
    con.locate(21, 24);
    con.showCursor(true);
    const std::string key = con.waitKey();

    // A path works on a copy: one that is refused half-way leaves nothing behind.
    SetupState attempt = state;
    Outcome outcome = followKey(con, attempt, key);
    if (outcome.kind == Outcome::Kind::Refused) {
      message = outcome.message;
      continue;
    }
    state = std::move(attempt);
    if (outcome.kind == Outcome::Kind::Deployed) return;
    message.clear();
  }
}

}  // namespace zod::setup
