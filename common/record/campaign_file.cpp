/*
 * Turns the text of the campaign file into checked values and back again. One table of fields
 * drives both directions, so reading and writing agree on the order of the numbers. A read goes
 * from the game directory through the parser, which tests the raw bytes first, then the single
 * numbers, then the rules that no plain range can express. Writing formats the values into one
 * line and hands it on together with a check that reuses the parser.
 */
#include "common/record/campaign_file.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "common/console/text.h"
#include "common/files/item_reader.h"
#include "common/record/battle_record.h"
#include "common/record/game_file.h"

namespace zod::record {
namespace {

// The default limits are those of a 16-bit integer, so a field without limits of its own still
// cannot overflow its member.
struct Field {
  std::int16_t CampaignValues::*member;
  const char* what;
  int lo = -32768;
  int hi = 32767;
};

// The order here is the order in the file: moving a row changes what is read and what is written.
// The stage has only its lower limit here, because the gap from 1 to 9 is tested after the
// reading.
constexpr std::array<Field, 9> kFields = {{
    {&CampaignValues::points, "points"},
    {&CampaignValues::stage, "stage", 0},
    {&CampaignValues::carriedShips, "carried ships", 0, kMaxCampaignFleet},
    {&CampaignValues::capturedShips, "captured ships", 0},
    {&CampaignValues::backgroundColour, "background colour"},
    {&CampaignValues::paletteNumber, "palette", 0, 1},
    {&CampaignValues::speedOfPlay, "speed of play", 1, 5},
    {&CampaignValues::difficulty, "difficulty", 1, 5},
    {&CampaignValues::soundLevel, "sound level"},
}};

bool oneOf(int value, std::initializer_list<int> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

bool refuse(std::string& error, const std::string& why) {
  error = std::string(kCampaignFileName) + ": " + why;
  return false;
}

// The text up to a Ctrl-Z, the old end-of-file mark.
std::string_view beforeEndMark(std::string_view text) {
  // Without a mark, find gives npos and substr returns the whole text.
  return text.substr(0, text.find('\x1A'));
}

// A byte that no writer of the file puts there: the file is damaged, not a line of numbers.
std::size_t firstByteNotText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // As a signed char, a byte from 128 up would be negative and pass for a control byte.
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 32 && c != '\t' && c != '\r' && c != '\n') || c == 127) return i;
  }
  return std::string_view::npos;
}

bool endsWithLineEnd(std::string_view text) {
  // Blanks and tabs after the line end are tolerated; a text of nothing else has no line end and
  // fails.
  const std::size_t last = text.find_last_not_of(" \t");
  return last != std::string_view::npos && (text[last] == '\n' || text[last] == '\r');
}

}  // namespace

bool parseCampaign(std::string_view text, CampaignValues& out, std::string& error) {
  if (isEmptyCampaign(text)) {
    error = std::string(kCampaignFileName) + " is empty";
    return false;
  }
  const std::string_view content = beforeEndMark(text);
  if (const std::size_t at = firstByteNotText(content); at != std::string_view::npos) {
    // Positions are reported from 1, so index 0 is named as byte 1.
    return refuse(error, "byte " + std::to_string(at + 1) + " (code " +
                             std::to_string(static_cast<unsigned char>(content[at])) +
                             ") is not text: the file is damaged");
  }
  files::ItemReader in(std::string(content), kCampaignFileName);
  // Reading goes into a local copy, so that a refusal at a later field or check leaves out
  // untouched.
  CampaignValues got;
  for (const Field& field : kFields) {
    if (!in.readInt(got.*field.member, field.what, field.lo, field.hi)) {
      error = in.error();
      return false;
    }
  }
  // Every writer ends the line; a file that stops short of it was cut off, perhaps in a number.
  if (!endsWithLineEnd(content)) {
    return refuse(error, "the line has no end: the file was cut short");
  }
  // Stages 1 to 9 are never written; the colours and the sound have their few values.
  if (got.stage >= 1 && got.stage < kFirstCampaignStage) {
    return refuse(error, "stage " + std::to_string(got.stage) + " is not a campaign stage");
  }
  if (!oneOf(got.backgroundColour, {16, 17, 18, 20, 21})) {
    return refuse(error, "background colour " + std::to_string(got.backgroundColour) +
                             " is not one of 16, 17, 18, 20, 21");
  }
  if (!oneOf(got.soundLevel, {0, 10})) {
    return refuse(error, "sound level " + std::to_string(got.soundLevel) + " is neither 0 nor 10");
  }
  out = got;
  return true;
}

bool isEmptyCampaign(std::string_view text) {
  return files::ItemReader(std::string(text), kCampaignFileName).atEnd();
}

CampaignRead readCampaignFile(const files::GameDir& dir, CampaignValues& out, std::string& error) {
  std::string text;
  switch (readGameFile(dir, kCampaignFileName, text, error)) {
    case GameFileRead::Missing:
      return CampaignRead::Missing;
    case GameFileRead::Failed:
      return CampaignRead::Unusable;
    case GameFileRead::Read:
      break;
  }
  if (parseCampaign(text, out, error)) return CampaignRead::Read;
  // The parser's false covers both cases; this second look separates a finished campaign from a
  // damaged file.
  return isEmptyCampaign(text) ? CampaignRead::Empty : CampaignRead::Unusable;
}

std::string formatCampaign(const CampaignValues& values) {
  std::string line;
  // Walks the same table as parseCampaign; the CR LF added below is the line end that the parser
  // insists on.
  for (const Field& field : kFields) line += console::formatInteger(values.*field.member);
  return line + "\r\n";
}

files::FileKind campaignFileKind() {
  return {"a campaign file", [](std::string_view bytes) {
            CampaignValues values;
            std::string ignored;
            // Only the verdict counts here, so the values and the message are dropped.
            return parseCampaign(bytes, values, ignored) || isEmptyCampaign(bytes);
          }};
}

bool writeCampaignFile(const files::GameDir& dir, const CampaignValues& values,
                       std::string& error) {
  return writeGameFile(dir, kCampaignFileName, formatCampaign(values), error, campaignFileKind());
}

bool emptyCampaignFile(const files::GameDir& dir, std::string& error) {
  return writeGameFile(dir, kCampaignFileName, "", error, campaignFileKind());
}

}  // namespace zod::record
