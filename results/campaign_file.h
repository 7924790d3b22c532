#pragma once
// The campaign file "campaign.dat": the nine values that carry a campaign from one battle to the
// next, on one line of printed numbers (sign or blank, digits, one blank) ended by CR LF.

#include <cstdint>
#include <string>

#include "common/files/game_dir.h"

namespace zod::results {

inline constexpr const char* kCampaignFileName = "campaign.dat";

// In the file's order.
struct CampaignValues {
  std::int16_t points = 0;
  std::int16_t stage = 0;
  std::int16_t carriedShips = 0;
  std::int16_t capturedShips = 0;
  std::int16_t backgroundColour = 0;
  std::int16_t paletteNumber = 0;
  std::int16_t speedOfPlay = 0;
  std::int16_t difficulty = 0;
  std::int16_t soundLevel = 0;
};

// Nine integers separated by blanks (commas and line ends too); anything after them is ignored.
bool parseCampaign(const std::string& text, CampaignValues& out, std::string& error);
bool readCampaignFile(const files::GameDir& dir, CampaignValues& out, std::string& error);

// The file's one line: " 5000  11  4 ..." and CR LF.
std::string formatCampaign(const CampaignValues& values);
// Replaces the file atomically with contents (the line above, or nothing to end the campaign).
bool writeCampaignFile(const files::GameDir& dir, const std::string& contents, std::string& error);

}  // namespace zod::results
