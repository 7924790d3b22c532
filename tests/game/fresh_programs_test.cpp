// Each program starts on a console as at power-on: a battle reached through set-up and an earlier
// battle, and the results program after it, show and play exactly what they show and play when
// their commands start them alone on the same record and results file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/game_rig.h"

namespace zod::game_test {
namespace {

using app::ProgramId;

// A tone of the sound log: start tick, frequency and ticks as written.
struct LoggedTone {
  double start = 0;
  std::string sound;  // frequency and duration, compared as text
};

std::vector<LoggedTone> soundLog(const std::filesystem::path& path) {
  std::vector<LoggedTone> tones;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    LoggedTone tone;
    fields >> tone.start;
    std::getline(fields, tone.sound);
    tones.push_back(tone);
  }
  return tones;
}

// The last tones of `session` must be `alone`, at the same times from the first of them on.
void expectSameTail(const std::vector<LoggedTone>& session, const std::vector<LoggedTone>& alone) {
  ASSERT_FALSE(alone.empty());
  ASSERT_GE(session.size(), alone.size());
  const std::size_t offset = session.size() - alone.size();
  for (std::size_t i = 0; i < alone.size(); ++i) {
    const LoggedTone& in = session[offset + i];
    ASSERT_EQ(in.sound, alone[i].sound) << "tone " << i + 1 << " of " << alone.size();
    ASSERT_NEAR(in.start - session[offset].start, alone[i].start - alone[0].start, 0.002)
        << "tone " << i + 1 << " of " << alone.size();
  }
}

// Sound on, so that tunes and their PLAY state are heard; the high-score table asks no name.
const std::string kWithoutName = std::string(" ") + kThroughTheBattle + " Enter Enter Space";
const std::string kFirstGame = "Enter 4 1 5 y 3 Enter" + kWithoutName + " y";
const std::string kSecondBattle = " Enter 1 1 5 y 3 Enter";  // up to its strategic map
const std::string kSecondEnd = kWithoutName + " n";

TEST_F(GameTest, ProgramsReachedThroughOthersShowAndPlayWhatTheyDoAlone) {
  fillHighScores();
  const std::filesystem::path sessionSound = dir_ / "session.log";
  const Play session = play(kFirstGame + kSecondBattle + kSecondEnd, 5, ProgramId::Setup,
                            {"--sound-log", sessionSound.string()});
  ASSERT_EQ(session.status, 0);
  const int strategicMap = keyCount(kFirstGame + kSecondBattle);
  const int lastDump = session.dumpCount();
  std::filesystem::rename(file("battle.rec"), file("second.rec"));
  std::filesystem::rename(file("RESULTS.dat"), file("second.dat"));

  // The battle alone on the record kelmir saved, with the seed the session gave it.
  const std::filesystem::path battleSound = dir_ / "battle.log";
  const Play battle = play("Enter" + kSecondEnd, app::battleSeed(5, 1), ProgramId::Battle,
                           {file("second.rec").string(), "--sound-log", battleSound.string()});
  ASSERT_EQ(battle.status, 0);
  ASSERT_EQ(battle.dumpCount(), lastDump - strategicMap + 1);
  for (int n = 1; n <= battle.dumpCount(); ++n) {
    const int inSession = strategicMap + n - 1;
    EXPECT_EQ(session.dump(inSession), battle.dump(n)) << "battle dump " << n;
    EXPECT_EQ(session.picture(inSession), battle.picture(n)) << "battle picture " << n;
  }
  expectSameTail(soundLog(sessionSound), soundLog(battleSound));

  // The results program alone on that battle's results file.
  std::filesystem::copy_file(file("second.dat"), file("RESULTS.dat"),
                             std::filesystem::copy_options::overwrite_existing);
  const Play results = play("Enter Space n", 5, ProgramId::Results);
  ASSERT_EQ(results.status, 0);
  const int winner = lastDump - results.dumpCount() + 1;
  for (int n = 1; n <= results.dumpCount(); ++n) {
    EXPECT_EQ(session.dump(winner + n - 1), results.dump(n)) << "results dump " << n;
    EXPECT_EQ(session.picture(winner + n - 1), results.picture(n)) << "results picture " << n;
  }
}

}  // namespace
}  // namespace zod::game_test
