/*
 * Reads and writes the campaign file's nine integers. parseCampaign and formatCampaign both walk
 * kFields, so the order of its rows is the order in the file.
 */
#include "results/campaign_file.h"

#include <array>

#include "common/console/text.h"
#include "common/files/item_reader.h"
#include "results/game_file.h"

namespace zod::results {
namespace {

// The member pointer selects one value in whichever CampaignValues is being read or written.
struct Field {
  std::int16_t CampaignValues::*member;
  const char* what;
};

constexpr std::array<Field, 9> kFields = {{
    {&CampaignValues::points, "campaign points"},
    {&CampaignValues::stage, "campaign stage"},
    {&CampaignValues::carriedShips, "ships carried over"},
    {&CampaignValues::capturedShips, "captured ships"},
    {&CampaignValues::backgroundColour, "background colour"},
    {&CampaignValues::paletteNumber, "palette"},
    {&CampaignValues::speedOfPlay, "speed of play"},
    {&CampaignValues::difficulty, "difficulty"},
    {&CampaignValues::soundLevel, "sound level"},
}};

}  // namespace

bool parseCampaign(const std::string& text, CampaignValues& out, std::string& error) {
  files::ItemReader in(text, kCampaignFileName);
  CampaignValues got;
  // Reads into a local copy, so out is unchanged unless all nine values are accepted.
  for (const Field& field : kFields) in.readInt(got.*field.member, field.what);
  if (!in.ok()) {
    error = in.error();
    return false;
  }
  out = got;
  return true;
}

bool readCampaignFile(const files::GameDir& dir, CampaignValues& out, std::string& error) {
  std::string text;
  if (readGameFile(dir, kCampaignFileName, text, error) != GameFileRead::Read) return false;
  return parseCampaign(text, out, error);
}

std::string formatCampaign(const CampaignValues& values) {
  std::string line;
  // Nothing is put between the numbers here; whatever separates them must come from formatInteger.
  for (const Field& field : kFields) line += console::formatInteger(values.*field.member);
  return line + "\r\n";
}

// Writes contents as given, without parsing it first.
bool writeCampaignFile(const files::GameDir& dir, const std::string& contents, std::string& error) {
  return writeGameFile(dir, kCampaignFileName, contents, error);
}

}  // namespace zod::results
