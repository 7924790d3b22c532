// The battle and results programs started on their own, as their commands do: velcora replays the
// battle kelmir saved, the same seed and keys giving the same results, and refuses record files it
// cannot use; sundavor books whatever results file it finds.
#include <gtest/gtest.h>

#include <optional>

#include "common/record/high_score_file.h"
#include "common/record/record_file.h"
#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

using app::ProgramId;

struct Replay {
  const char* name;
  const char* menuKey;
  const char* fleetSizes;
  const char* orders;  // keys in the battle, after the strategic map
  friend void PrintTo(const Replay& c, std::ostream* out) { *out << c.name; }
};

class ReplayTest : public GameTest, public ::testing::WithParamInterface<Replay> {};

TEST_P(ReplayTest, TheSavedRecordReplaysTheSameBattle) {
  const Replay& c = GetParam();
  const std::string battleKeys = std::string(" ") + c.orders + singleBattleEnd();
  ASSERT_EQ(play(singleBattleStart(c.menuKey, c.fleetSizes) + battleKeys).status, 0);
  const std::string played = readFile(file("RESULTS.dat"));
  ASSERT_FALSE(played.empty());
  // The record under another name, the game's files gone.
  std::filesystem::rename(file("battle.rec"), file("saved.rec"));
  std::filesystem::remove(file("RESULTS.dat"));
  std::filesystem::remove(file("vel.sts"));

  const Play replay =
      play("Enter" + battleKeys, 5, ProgramId::Battle, {file("saved.rec").string()});
  EXPECT_EQ(replay.status, 0);
  EXPECT_EQ(readFile(file("RESULTS.dat")), played);
  EXPECT_GT(replay.findDump("Play again?"), 0) << "velcora goes on to sundavor";
  EXPECT_FALSE(exists("battle.rec")) << "a replay saves no record of its own";

  // Without an operand velcora takes the record kelmir saved in the game directory.
  std::filesystem::rename(file("saved.rec"), file("battle.rec"));
  std::filesystem::remove(file("RESULTS.dat"));
  std::filesystem::remove(file("vel.sts"));
  EXPECT_EQ(play("Enter" + battleKeys, 5, ProgramId::Battle).status, 0);
  EXPECT_EQ(readFile(file("RESULTS.dat")), played);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, ReplayTest,
    ::testing::Values(Replay{"Scenario1WithoutOrders", "1", "", ""},
                      Replay{"Scenario0WithOrders", "0", "3 4", "Up 1 Left 2 Down 3 F3 2 Right 1"},
                      Replay{"Scenario4WithOrders", "4", "", "Left 1 Left 1 Up 2 Down 4"}),
    [](const auto& param) { return std::string(param.param.name); });

// A different seed is a different battle: the seed reaches the battle program.
TEST_F(GameTest, AnotherSeedFightsAnotherBattle) {
  ASSERT_EQ(play(singleBattleStart("2") + singleBattleEnd(), 5).status, 0);
  const std::string first = readFile(file("RESULTS.dat"));
  std::filesystem::remove(file("vel.sts"));
  ASSERT_EQ(play("Enter" + singleBattleEnd(), 6, ProgramId::Battle).status, 0);
  EXPECT_NE(readFile(file("RESULTS.dat")), first);
}

using Bytes = std::optional<std::string>;

struct BadRecord {
  const char* name;
  // Makes the record file from the one kelmir saved; nullopt for no file at all.
  std::optional<std::string> (*make)(const std::string& saved);
  friend void PrintTo(const BadRecord& c, std::ostream* out) { *out << c.name; }
};

class BadRecordTest : public GameTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecordTest, ExitsWithStatus1AndAMessage) {
  // kelmir saves the record as the battle begins; the keys run out at the strategic map.
  ASSERT_EQ(play(singleBattleStart("1")).status, 3);
  const std::string saved = readFile(file("battle.rec"));
  ASSERT_FALSE(saved.empty());
  std::filesystem::remove(file("battle.rec"));
  std::filesystem::remove(file("RESULTS.dat"));  // the first battle's, should it have ended
  if (const auto bad = GetParam().make(saved)) put("bad.rec", *bad);

  ::testing::internal::CaptureStderr();
  const Play run = play("Enter", 5, ProgramId::Battle, {file("bad.rec").string()});
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(message.find("bad.rec"), std::string::npos) << message;
  EXPECT_FALSE(exists("RESULTS.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRecordTest,
    ::testing::Values(
        BadRecord{"Missing", [](const std::string&) -> Bytes { return std::nullopt; }},
        BadRecord{"Empty", [](const std::string&) -> Bytes { return ""; }},
        BadRecord{"NotARecord", [](const std::string&) -> Bytes { return "hello, world\n"; }},
        BadRecord{"CutShort",
                  [](const std::string& s) -> Bytes { return s.substr(0, s.size() / 2); }},
        BadRecord{"OneByteChanged",
                  [](const std::string& s) -> Bytes {
                    std::string b = s;
                    b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x20);
                    return b;
                  }},
        // Whole and checksummed, but a fleet of twelve ships has no table to go in.
        BadRecord{"FleetTooLarge",
                  [](const std::string& s) -> Bytes {
                    record::BattleRecord rec;
                    std::string error;
                    EXPECT_TRUE(record::decodeRecord(s, "saved", rec, error)) << error;
                    rec.fleetSize[1] = 12;
                    return record::encodeRecord(rec);
                  }}),
    [](const auto& param) { return std::string(param.param.name); });

// sundavor on its own reads the results file it finds, under either spelling of its name.
class ResultsAloneTest : public GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ResultsAloneTest, ReadsTheResultsFile) {
  put(GetParam(),
      "\"Salamis, 480 BC\",\"Athens\",\"Persia\",120,45,0\r\n"
      "3\r\n4\r\n1\r\n2\r\n0\r\n1\r\n2\r\n0\r\n0\r\n0\r\n0\r\n1\r\n");
  const Play run = play("Enter A l e x Enter Space n", 5, ProgramId::Results);
  EXPECT_EQ(run.status, 0);
  const std::string winner = run.dump(1);
  EXPECT_NE(dumpRow(winner, 4).find("Salamis, 480 BC"), std::string::npos) << winner;
  EXPECT_NE(dumpRow(winner, 18).find("Athens won by 75"), std::string::npos) << winner;
  EXPECT_EQ(numberAt(dumpRow(winner, 10), 23), 3);
  EXPECT_EQ(numberAt(dumpRow(winner, 10), 28), 4);
  EXPECT_EQ(numberAt(dumpRow(winner, 12), 28), 1);
  EXPECT_NE(dumpRow(run.dump(7), 9).find("1 Alex"), std::string::npos) << run.dump(7);
  EXPECT_NE(dumpRow(run.dump(7), 9).find(" 75"), std::string::npos);
  EXPECT_NE(run.dump(8).find("Play again? (y/n)"), std::string::npos) << run.dump(8);
  EXPECT_FALSE(exists("campaign.dat"));
}

INSTANTIATE_TEST_SUITE_P(Names, ResultsAloneTest,
                         ::testing::Values("RESULTS.dat", "results.dat", "Results.DAT"));

// A battle fought past the campaign's end (stage 15) still goes into the campaign's high-score
// table, and from there on counts as a single battle: no recap, the campaign file as it was, no
// farewell.
TEST_F(GameTest, ResultsAloneBookAStage15BattleAsASingleOneAfterTheTable) {
  const std::string campaignFile = " 500  15  3  0  16  0  5  3  0 \r\n";
  put("campaign.dat", campaignFile);
  put("RESULTS.dat",
      "\"Cyzicus, 410 BC\",\"Athens\",\"Sparta\",300,100,15\r\n"
      "3\r\n3\r\n0\r\n2\r\n0\r\n1\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  // The key after "n" would be pressed in the farewell's pause, were there one.
  const Play run = play("Enter A Enter Space n Space", 5, ProgramId::Results);
  EXPECT_EQ(run.status, 0);
  EXPECT_GT(run.findDump("High scores: (Campaign)"), 0);
  EXPECT_EQ(run.findDump("points for refit"), 0);
  EXPECT_EQ(run.findDump("Current campaign saved"), 0);
  EXPECT_EQ(readFile(file("campaign.dat")), campaignFile);
  const std::string scores = readFile(file("vel.sts"));
  EXPECT_EQ(record::readRecord(scores, 26).score, 200);
  EXPECT_EQ(record::readRecord(scores, 1).score, 0);
}

// "c" at the high-score table, then "y", clears the single-battle table only; then "n" ends.
TEST_F(GameTest, ResultsAloneClearTheSingleBattleTable) {
  fillHighScores();
  put("RESULTS.dat",
      "\"Arginusae, 406 BC\",\"Athens\",\"Sparta\",10,20,0\r\n"
      "1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
  const Play run = play("Enter c y n", 5, ProgramId::Results);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.dump(3).find("Do you really want to do that? (y/n)"), std::string::npos)
      << run.dump(3);
  const std::string scores = readFile(file("vel.sts"));
  for (int record = 1; record <= 5; ++record) {
    EXPECT_EQ(record::readRecord(scores, record).score, 0) << record;
    EXPECT_EQ(record::readRecord(scores, 25 + record).score, 30000) << record;
  }
}

TEST_F(GameTest, ResultsAloneWithoutAResultsFileSaysSoAndAsksToPlayAgain) {
  const Play run = play("Enter n", 5, ProgramId::Results);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.dump(1).find("The battle's results cannot be read:"), std::string::npos)
      << run.dump(1);
  EXPECT_NE(run.dump(2).find("Play again? (y/n)"), std::string::npos) << run.dump(2);
  EXPECT_FALSE(exists("vel.sts"));
}

}  // namespace
}  // namespace zod::game_test
