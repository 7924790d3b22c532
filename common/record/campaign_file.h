#pragma once
// The campaign file "campaign.dat", which carries a campaign from one battle to the next: set-up
// reads it to continue a campaign and writes it before each campaign battle, the results program
// reads it after the battle and books the battle into it. One line of nine printed numbers (sign
// or blank, digits, one blank) ended by CR LF, in the order of CampaignValues.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/atomic_file.h"
#include "common/files/game_dir.h"

namespace zod::record {

inline constexpr const char* kCampaignFileName = "campaign.dat";
// A campaign fleet never holds more ships than this.
inline constexpr int kMaxCampaignFleet = 6;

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

  bool operator==(const CampaignValues&) const = default;
};

// Nine integers separated by blanks (commas and line ends too); anything after them is ignored,
// but the text must end with a line end, as every writer ends it. Refused, with error naming the
// file and saying why: an empty text (see isEmptyCampaign); bytes that are not text (a control
// byte other than tab, CR, LF and the Ctrl-Z that ends the text); a text that ends before nine
// numbers, or without its line end (cut short); a garbled number; and values no writer produces: a
// stage below 0 or from 1 to 9, carried ships outside 0 to 6, captured ships below 0, a background
// colour other than 16, 17, 18, 20 or 21, a palette other than 0 or 1, a speed of play or a
// difficulty outside 1 to 5, a sound level other than 0 or 10. out is then left as it was.
bool parseCampaign(std::string_view text, CampaignValues& out, std::string& error);

// Nothing but blanks and line ends: the results program leaves the file so when a campaign has
// run out of ships and points.
bool isEmptyCampaign(std::string_view text);

enum class CampaignRead { Read, Missing, Empty, Unusable };

// Finds and reads the campaign file of the game directory. Missing: there is none; Empty: it
// holds no campaign; Unusable: it cannot be read (a folder, unreadable, far too large) or
// parseCampaign refuses it. error says which and why, naming the file.
CampaignRead readCampaignFile(const files::GameDir& dir, CampaignValues& out, std::string& error);

// What a link in the file's place may lead to: a campaign file parseCampaign takes, or an empty
// one, as the game leaves it (see files::FileKind).
files::FileKind campaignFileKind();

// The file's one line: " 5000  11  4 ..." and CR LF.
std::string formatCampaign(const CampaignValues& values);

// Replaces the file atomically with the values' line; on failure the old file stays whole and
// error says why.
bool writeCampaignFile(const files::GameDir& dir, const CampaignValues& values, std::string& error);
// Replaces the file atomically with an empty one: the campaign cannot be continued.
bool emptyCampaignFile(const files::GameDir& dir, std::string& error);

}  // namespace zod::record
