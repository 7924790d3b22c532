// Files in the player's own game directory that are damaged, cut short, absurdly large or full of
// numbers no table can hold, met by the real programs as the command line runs them. Each is
// named in a message and the game goes on (or, where it cannot start at all, ends with status 1
// and the message); no file is cut, overwritten or removed unless the player's own action
// rewrites it.
#include <gtest/gtest.h>

#include <functional>

#include "common/record/record_file.h"
#include "robust_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::robust {
namespace {

using app::ProgramId;

// The shipped scenario 1 with one line replaced (lines counted from 1).
std::string scenarioWithLine(int line, const std::string& text) {
  const std::string shipped = shippedFile("scen1.dat");
  std::string out;
  std::size_t at = 0;
  for (int n = 1; at < shipped.size(); ++n) {
    std::size_t end = shipped.find('\n', at);
    end = end == std::string::npos ? shipped.size() : end + 1;
    out += n == line ? text + "\n" : shipped.substr(at, end - at);
    at = end;
  }
  return out;
}

std::string savedRecord() {
  record::BattleRecord rec = fixtures::openSea(2, 2);
  rec.scenarioTitle = "Off Sybota";
  return record::encodeRecord(rec);
}

std::string screenImageHeader(unsigned declared) {
  const char header[7] = {'\xFD',
                          0,
                          '\xB8',
                          0,
                          0,
                          static_cast<char>(declared & 0xFF),
                          static_cast<char>(declared >> 8)};
  return std::string(header, 7);
}

std::string resultsFile(int score1, int score2, int stage, const std::string& title = "Off Sybota",
                        int inPlay = 2) {
  std::string text = "\"" + title + "\",\"Athens\",\"Sparta\"," + std::to_string(score1) + "," +
                     std::to_string(score2) + "," + std::to_string(stage) + "\r\n";
  for (int count : {3, 3, 1, 2, 0, 0, inPlay, 1, 0, 0, 0, 1})
    text += std::to_string(count) + "\r\n";
  return text;
}

// The menu waits for its key only after the title's stroke has ended.
const char* const kMenuThenPalette = "Enter wait:50 1";
// Past the winner screen, the name "Bob" for the high-score table, on, and "no" to play again.
const char* const kEnterBob = "Space B o b Enter x n";
const char* const kSingleBattle = "Enter 1 1 3 n 3";  // title, menu "1", palette, options

struct HostileCase {
  HostileCase(const char* caseName, std::function<Files()> makeFiles, ProgramId firstProgram,
              const char* keyScript, int exitStatus, std::vector<std::string> toldParts,
              std::string goesOnText, std::vector<std::string> rewrittenFiles = {},
              std::function<void(const Files&)> checkFiles = nullptr)
      : name(caseName),
        files(std::move(makeFiles)),
        first(firstProgram),
        keys(keyScript),
        status(exitStatus),
        told(std::move(toldParts)),
        goesOn(std::move(goesOnText)),
        rewritten(std::move(rewrittenFiles)),
        check(std::move(checkFiles)) {}

  const char* name;
  std::function<Files()> files;  // what the game directory holds
  ProgramId first;
  const char* keys;
  int status;                               // 3: stopped where the keys ran out, the game going on
  std::vector<std::string> told;            // on some screen of the run, or in the exit message
  std::string goesOn;                       // on the last screen: the game went on past the file
  std::vector<std::string> rewritten;       // files the player's own action rewrites
  std::function<void(const Files&)> check;  // more about the files afterwards
};

void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

Files only(const std::string& name, const std::string& bytes) {
  return {{name, bytes}};
}

std::vector<HostileCase> cases() {
  const std::string menu = "Your command?";
  return {
      // Scenario files: every count is checked against its table before it is used.
      {"scenario_coast_count_over_its_table",
       [] { return only("scen1.dat", scenarioWithLine(4, "6,6,640,400,240,130,51,8,4,1")); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"scen1.dat: line 4", "51 is outside 0..50"},
       menu},
      {"scenario_land_fill_count_over_its_table",
       [] { return only("scen1.dat", scenarioWithLine(4, "6,6,640,400,240,130,28,21,4,1")); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"21 is outside 0..20"},
       menu},
      {"scenario_ten_ships_a_side",
       [] { return only("scen1.dat", scenarioWithLine(4, "10,6,640,400,240,130,28,8,4,1")); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"10 is outside 1..9"},
       menu},
      {"scenario_negative_ship_count",
       [] { return only("scen1.dat", scenarioWithLine(4, "6,-3,640,400,240,130,28,8,4,1")); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"-3 is outside 1..9"},
       menu},
      {"scenario_negative_map_width",
       [] { return only("scen1.dat", scenarioWithLine(4, "6,6,-640,400,240,130,28,8,4,1")); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"(map width): -640 is outside"},
       menu},
      {"scenario_number_beyond_16_bits",
       [] { return only("scen1.dat", scenarioWithLine(4, "6,6,99999,400,240,130,28,8,4,1")); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"(map width): 99999 is outside"},
       menu},
      {"scenario_coast_point_beyond_16_bits",
       [] { return only("scen1.dat", scenarioWithLine(7, "0,99999,3,4,6,5,9,6,12,8")); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"scen1.dat: line 7", "99999"},
       menu},
      {"scenario_title_of_ten_thousand_characters",
       [] {
         const std::string shipped = shippedFile("scen1.dat");
         return only("scen1.dat",
                     "\"" + std::string(10000, 'T') + "\"" + shipped.substr(shipped.find('\n')));
       },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"(title): item is longer than 255 characters"},
       menu},
      {"scenario_empty",
       [] { return only("scen1.dat", ""); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"scen1.dat: line 1", "the file ends before this item"},
       menu},
      {"scenario_cut_short",
       [] { return only("scen1.dat", shippedFile("scen1.dat").substr(0, 100)); },
       ProgramId::Setup,
       kSingleBattle,
       3,
       {"(Sparta attribute 4): the file ends before"},
       menu},
      // The campaign file, continued with "C".
      {"campaign_of_one_byte",
       [] { return only("campaign.dat", "7"); },
       ProgramId::Setup,
       "Enter C",
       3,
       {"campaign.dat: line 1, item 2 (stage)"},
       menu},
      {"campaign_of_megabytes_of_junk",
       [] { return only("campaign.dat", std::string(3 << 20, 'x')); },
       ProgramId::Setup,
       "Enter C",
       3,
       {"campaign.dat: line 1, item 1 (points)", "longer than 255 characters"},
       menu},
      {"campaign_of_one_number_megabytes_long",
       [] { return only("campaign.dat", std::string(3 << 20, '1')); },
       ProgramId::Setup,
       "Enter C",
       3,
       {"campaign.dat: line 1", "longer than 255 characters"},
       menu},
      {"campaign_of_numbers_out_of_range",
       [] { return only("campaign.dat", " 99999  11  5  1  17  1  4  2  0 \r\n"); },
       ProgramId::Setup,
       "Enter C",
       3,
       {"campaign.dat: line 1, item 1", "99999"},
       menu},
      // Screen images in the game directory take the place of the shipped ones.
      {"menu_image_empty",
       [] { return only("tinit.bld", ""); },
       ProgramId::Setup,
       kMenuThenPalette,
       3,
       {"Screen image tinit.bld is not a screen"},
       "Which palette?"},
      {"menu_image_a_megabyte_of_junk",
       [] { return only("tinit.bld", std::string(1 << 20, 'x')); },
       ProgramId::Setup,
       kMenuThenPalette,
       3,
       {"Screen image tinit.bld is not a screen"},
       "Which palette?"},
      {"menu_image_a_megabyte_long",
       [] { return only("tinit.bld", screenImageHeader(0xFFFF) + std::string(1 << 20, '\x1F')); },
       ProgramId::Setup,
       kMenuThenPalette,
       3,
       {},
       "Which palette?"},
      {"menu_image_shorter_than_it_says",
       [] { return only("tinit.bld", screenImageHeader(2000) + std::string(10, 'A')); },
       ProgramId::Setup,
       kMenuThenPalette,
       3,
       {"Screen image tinit.bld is short: 10"},
       "Which palette?"},
      {"winner_image_empty",
       [] {
         return Files{{"velwin.bld", ""}, {"RESULTS.dat", resultsFile(120, 45, 0)}};
       },
       ProgramId::Results,
       "",
       3,
       {"Screen image velwin.bld is not a screen"},
       "Athens won by 75"},
      // The battle program cannot start without its ship shapes or its record.
      {"ship_shapes_garbled",
       [] {
         return Files{{"bireme.shp", "1,2,3,x"}, {"battle.rec", savedRecord()}};
       },
       ProgramId::Battle,
       "",
       1,
       {"bireme.shp: line 1", "is not a number"},
       ""},
      {"ship_shapes_empty",
       [] {
         return Files{{"bireme.shp", ""}, {"battle.rec", savedRecord()}};
       },
       ProgramId::Battle,
       "",
       1,
       {"bireme.shp"},
       ""},
      {"ship_shapes_count_over_its_image",
       [] {
         return Files{{"bireme.shp", "999,1,1,1,1,1"}, {"battle.rec", savedRecord()}};
       },
       ProgramId::Battle,
       "",
       1,
       {"bireme.shp", "999"},
       ""},
      {"battle_record_with_a_byte_changed",
       [] {
         std::string rec = savedRecord();
         rec[rec.size() / 2] = static_cast<char>(rec[rec.size() / 2] ^ 0x40);
         return only("battle.rec", rec);
       },
       ProgramId::Battle,
       "",
       1,
       {"battle.rec"},
       ""},
      {"battle_record_cut_short",
       [] { return only("battle.rec", savedRecord().substr(0, 100)); },
       ProgramId::Battle,
       "",
       1,
       {"battle.rec: the file ends early"},
       ""},
      {"battle_record_empty",
       [] { return only("battle.rec", ""); },
       ProgramId::Battle,
       "",
       1,
       {"battle.rec"},
       ""},
      {"battle_record_with_a_megabyte_after_it",
       [] { return only("battle.rec", savedRecord() + std::string(1 << 20, '\0')); },
       ProgramId::Battle,
       "",
       1,
       {"unexpected bytes after the record"},
       ""},
      // The results program: nothing is booked from results it cannot read.
      {"results_garbled",
       [] { return only("RESULTS.dat", "garbage\r\n"); },
       ProgramId::Results,
       "Space n",
       0,
       {"The battle's results cannot be read", "Nothing has been recorded."},
       ""},
      {"results_empty",
       [] { return only("RESULTS.dat", ""); },
       ProgramId::Results,
       "Space",
       3,
       {"results cannot be read"},
       "Play again? (y/n)"},
      {"results_title_of_ten_thousand_characters",
       [] { return only("RESULTS.dat", resultsFile(120, 45, 0, std::string(10000, 'T'))); },
       ProgramId::Results,
       "Space",
       3,
       {"results cannot be read", "longer than 255"},
       "Play again? (y/n)"},
      {"results_tally_beyond_any_fleet",
       [] { return only("RESULTS.dat", resultsFile(120, 45, 0, "Off Sybota", 99)); },
       ProgramId::Results,
       "Space",
       3,
       {"results cannot be read", "99"},
       "Play again? (y/n)"},
      {"campaign_garbled_after_a_campaign_battle",
       [] {
         return Files{{"RESULTS.dat", resultsFile(120, 45, 11)}, {"campaign.dat", "11 x"}};
       },
       ProgramId::Results,
       "Space",
       3,
       {"results cannot be read", "campaign.dat"},
       "Play again? (y/n)"},
      // The high-score file: what lies beyond its end reads as empty slots.
      {"high_scores_of_seven_bytes_and_a_drawn_battle",
       [] {
         return Files{{"vel.sts", "ABCDEFG"}, {"RESULTS.dat", resultsFile(80, 80, 0)}};
       },
       ProgramId::Results,
       "Space x n",
       0,
       {"High scores:"},
       ""},
      {"high_scores_of_seven_bytes_and_a_won_battle",
       [] {
         return Files{{"vel.sts", "ABCDEFG"}, {"RESULTS.dat", resultsFile(120, 45, 0)}};
       },
       ProgramId::Results,
       kEnterBob,
       0,
       {"Bob"},
       "",
       {"vel.sts"},
       [](const Files& after) {
         ASSERT_EQ(after.at("vel.sts").size(), 5u * 32u);
         EXPECT_EQ(after.at("vel.sts").substr(0, 12), "Bob         ");
       }},
      {"high_scores_of_five_and_a_half_records",
       [] {
         return Files{{"vel.sts", std::string(176, '\x7F')},
                      {"RESULTS.dat", resultsFile(120, 45, 0)}};
       },
       ProgramId::Results,
       kEnterBob,
       0,
       {"Bob"},
       "",
       {"vel.sts"},
       [](const Files& after) {
         // The table is rewritten; the half record after it is kept as it was.
         ASSERT_EQ(after.at("vel.sts").size(), 176u);
         EXPECT_EQ(after.at("vel.sts").substr(160), std::string(16, '\x7F'));
       }},
      {"high_scores_of_seven_bytes_after_a_campaign_battle",
       [] {
         return Files{{"vel.sts", "ABCDEFG"},
                      {"RESULTS.dat", resultsFile(500, 100, 11)},
                      {"campaign.dat", " 1000  11  5  1  17  1  4  2  0 \r\n"}};
       },
       ProgramId::Results,
       "Space B o b Enter x Space n",
       0,
       {"High scores: (Campaign)"},
       "",
       {"vel.sts", "campaign.dat"},
       [](const Files& after) {
         // The campaign table is records 26 to 30; the single battles' bytes stay.
         ASSERT_EQ(after.at("vel.sts").size(), 30u * 32u);
         EXPECT_EQ(after.at("vel.sts").substr(0, 7), "ABCDEFG");
         EXPECT_EQ(after.at("vel.sts").substr(800, 12), "Bob         ");
       }},
  };
}

class HostileFile : public GameDirTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFile, IsToldAndNothingIsLost) {
  const HostileCase& c = GetParam();
  const Files before = c.files();
  for (const auto& [name, bytes] : before) put(name, bytes);

  const SessionRun run = runSessionHeadless(dir_, c.first, c.keys);
  EXPECT_EQ(run.status, c.status) << run.stderrText;
  const std::string seen = run.screens + squeezed(run.stderrText);
  for (const std::string& part : c.told) {
    EXPECT_NE(seen.find(part), std::string::npos) << part << "\n" << seen;
  }
  if (!c.goesOn.empty()) {
    EXPECT_NE(run.screen.find(c.goesOn), std::string::npos) << c.goesOn << "\n" << run.screen;
  }
  // Every file the player had is still there, byte for byte, unless the player rewrote it.
  Files after = files();
  for (const std::string& name : c.rewritten) EXPECT_TRUE(after.count(name)) << name;
  if (c.check) c.check(after);
  Files unchanged = after;
  Files expected = before;
  for (const std::string& name : c.rewritten) {
    unchanged.erase(name);
    expected.erase(name);
  }
  EXPECT_EQ(unchanged, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(cases()), CaseName{});

}  // namespace
}  // namespace zod::robust

namespace zod::robust {
namespace {

// A message longer than the room it is given loses its end: common/app/screen_images.cpp,
// showScreenImage, keeps 39 characters of one row ("... is not a screen" drops "image", "is
// short: 10 of" drops how long the image should be); setup/main_menu.cpp, showMessage, keeps two
// rows and drops the rest (a scenario cut short loses "item"). Each should be shown whole (wrapped
// onto another row, or worded to fit).
using FileMessage = GameDirTest;

// The screens' rows with their trailing blanks dropped, joined by one blank: a message wrapped
// at a blank reads as one line again.
std::string joinedRows(const std::string& screens) {
  std::string out;
  std::size_t start = 0;
  while (start < screens.size()) {
    std::size_t end = screens.find('\n', start);
    if (end == std::string::npos) end = screens.size();
    std::string row = screens.substr(start, end - start);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += row + " ";
    start = end + 1;
  }
  return out;
}

TEST_F(FileMessage, IsShownWhole) {
  struct Case {
    std::string file, bytes, keys, whole;
  };
  const std::vector<Case> cases = {
      {"tinit.bld", "", kMenuThenPalette, "Screen image tinit.bld is not a screen image"},
      {"tinit.bld", screenImageHeader(2000) + std::string(10, 'A'), kMenuThenPalette,
       "Screen image tinit.bld is short: 10 of 2000 bytes"},
      {"scen1.dat", shippedFile("scen1.dat").substr(0, 100), kSingleBattle,
       "(Sparta attribute 4): the file ends before this item"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    put(c.file, c.bytes);
    const SessionRun run = runSessionHeadless(dir_, app::ProgramId::Setup, c.keys);
    EXPECT_NE(joinedRows(run.screens).find(c.whole), std::string::npos) << c.whole << "\n"
                                                                        << run.screens;
  }
}

}  // namespace
}  // namespace zod::robust
