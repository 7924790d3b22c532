#pragma once
// The campaign recap: books a campaign battle into the campaign file and shows what the campaign
// has left for the next one.

#include <string>

#include "common/console/console.h"
#include "common/files/game_dir.h"
#include "common/record/campaign_file.h"
#include "common/record/results_file.h"

namespace zod::results {

// The stage a campaign's fourth battle leads to: from here on the campaign is completed.
inline constexpr int kCampaignCompletedStage = 14;

// The most points a campaign may hold at a difficulty.
int pointsCap(int difficulty);

// The campaign values after the battle: the stage one higher, Athens' ships still in play or
// off the map or aground carried on, Sparta's ships captured by boarding up for refit, the points
// less a charge for each ship off the map or aground plus the battle's score, within the cap.
// Fields 5 to 9 are copied.
record::CampaignValues bookBattle(const record::CampaignValues& before,
                                  const record::BattleResults& results);

// Fewer than two ships' worth of points and ships together: the campaign cannot go on.
bool tooFewResources(const record::CampaignValues& after);

// A campaign battle as booked in the campaign file.
struct Booking {
  record::CampaignValues after;
  bool campaignOver = false;  // too few resources: the file was emptied
  std::string writeError;     // empty when the file holds the booking
};

// Books the battle into the campaign file at once: the new values, or nothing at all when the
// campaign has run out of resources. Done before the program waits for any key, so that a window
// closed on the winner, the high scores or the recap loses nothing the player was shown.
Booking bookCampaignBattle(const files::GameDir& dir, const record::CampaignValues& before,
                           const record::BattleResults& results);

enum class RecapEnd { Booked, CampaignOver };

// Shows the recap of the booked values, and tells the player when the file could not be written.
// CampaignOver: the program ends.
RecapEnd runCampaignRecap(console::Console& con, const std::filesystem::path& gameDir,
                          const Booking& booking);

}  // namespace zod::results
