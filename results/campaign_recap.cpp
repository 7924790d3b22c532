/*
 * Turns a battle's results into the campaign's next values, stores them and shows them later.
 * bookCampaignBattle comes first: it computes the values with bookBattle, judges them with
 * tooFewResources, then writes or empties the file. The Booking it returns is what
 * runCampaignRecap shows; the recap itself changes no file. A failed write travels along in
 * writeError and is told on the recap screen, not at the moment of booking.
 */
#include "results/campaign_recap.h"

#include "common/app/screen_images.h"
#include "common/console/silent_pause.h"
#include "common/numeric/rounding.h"
#include "results/screen_helpers.h"

namespace zod::results {
namespace {

constexpr int kLightGreen = 10;
constexpr int kWhite = 15;

// A ship lost to the map edge or the shore costs this much at a difficulty.
long long strandedShipCost(int difficulty) {
  // At difficulty 3 a ship costs 260 points. The result is long long so that its product with the
  // stranded count cannot overflow.
  return 20LL * difficulty + 200;
}

// A battle that could not be booked is told before the program goes on; the old file stays whole.
void reportUnbooked(console::Console& con, const Booking& booking) {
  // Without an error this returns at once, so that a normal recap asks for no extra key.
  if (booking.writeError.empty()) return;
  reportFileProblem(con, booking.writeError);
  con.waitKey();
}

}  // namespace

int pointsCap(int difficulty) {
  // At difficulty 3 the cap is 8000 points.
  return 1000 * difficulty + 5000;
}

record::CampaignValues bookBattle(const record::CampaignValues& before,
                                  const record::BattleResults& results) {
  const auto& tally = results.lossTally;
  const long long stranded = tally[record::Tally::LeftMapOrAground][record::kAthens];
  record::CampaignValues after = before;
  after.stage = numeric::saturate16(before.stage + 1LL);
  after.carriedShips =
      numeric::saturate16(tally[record::Tally::InPlay][record::kAthens] + stranded);
  after.capturedShips = tally[record::Tally::CapturedByBoarding][record::kSparta];
  // With 2000 points at difficulty 3, two stranded ships and a score of 1500: 2000 - 520 + 1500 =
  // 2980.
  long long points = before.points - strandedShipCost(before.difficulty) * stranded +
                     results.sideScore[record::kAthens];
  // Only the upper end is capped here: a balance below zero is carried on as a debt.
  if (points > pointsCap(before.difficulty)) points = pointsCap(before.difficulty);
  after.points = numeric::saturate16(points);
  return after;
}

bool tooFewResources(const record::CampaignValues& after) {
  // The division drops the remainder: 1999 points count as one ship, so they end a campaign
  // without ships but carry on one that still has a ship.
  return after.points / 1000 + after.carriedShips + after.capturedShips < 2;
}

Booking bookCampaignBattle(const files::GameDir& dir, const record::CampaignValues& before,
                           const record::BattleResults& results) {
  // The values read before the battle serve: nothing else writes the file in between.
  Booking booking;
  booking.after = bookBattle(before, results);
  // Reaching the completed stage exempts the campaign: after the last battle the values are
  // written even if no ships or points are left.
  booking.campaignOver =
      booking.after.stage < kCampaignCompletedStage && tooFewResources(booking.after);
  // An ended campaign's file is left empty, so that it cannot be continued.
  if (booking.campaignOver) {
    record::emptyCampaignFile(dir, booking.writeError);
  } else {
    record::writeCampaignFile(dir, booking.after, booking.writeError);
  }
  return booking;
}

RecapEnd runCampaignRecap(console::Console& con, const std::filesystem::path& gameDir,
                          const Booking& booking) {
  const record::CampaignValues& campaign = booking.after;
  con.textColour(kLightGreen, 0);
  con.textScreen(40);
  app::showScreenImage(con, gameDir, "recap.bld", app::ImageMessage::UntilAKey);
  con.locate(10, 7);
  con.printInteger(campaign.carriedShips);
  con.locate(12, 7);
  con.printInteger(campaign.capturedShips);
  con.locate(14, 7);
  con.printInteger(campaign.points);
  con.print("points for refit");
  if (booking.campaignOver) {
    con.textColour(kLightRed, 0);
    con.locate(16, 7);
    con.print("Too few resources");
    con.locate(17, 7);
    con.print("to continue...");
    reportUnbooked(con, booking);
    console::silentPause(con, 60);
    con.textScreen(80);
    con.clear();
    return RecapEnd::CampaignOver;
  }
  // Never missed because of the early return above: campaignOver is set only below this stage.
  if (campaign.stage >= kCampaignCompletedStage) {
    con.textColour(kLightRed, 0);
    con.locate(16, 5);
    con.print("You've completed the campaign");
  }
  con.textColour(kWhite, 0);
  con.locate(24, 20);
  con.print("Press any key...");
  con.waitKey();
  reportUnbooked(con, booking);
  return RecapEnd::Booked;
}

}  // namespace zod::results
