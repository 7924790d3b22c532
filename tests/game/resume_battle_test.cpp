// An interrupted battle resumed: corpus sessions stopped at random points of their last battle
// (the window closed there, or killed, which leaves no close in the journal), started again with
// "y" to the question and finished with the keys that were left, end with the same results,
// campaign and high-score files as when played through. And the question's other ways: "n", and
// journals that are not fit to resume.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/app/battle_journal.h"
#include "common/app/session.h"
#include "tests/game/game_rig.h"
#include "tests/support/record_fixtures.h"

namespace zod::game_test {
namespace {

namespace fs = std::filesystem;

const fs::path kSessions = fs::path(ZOD_SOURCE_DIR) / "tests" / "corpus" / "sessions";
const std::vector<std::string> kOutcomeFiles = {"RESULTS.dat", "campaign.dat", "vel.sts"};
constexpr const char* kQuestion = "Continue the interrupted battle? (y/n)";

// The number after "prefix" at the start of a line of text, or -1.
std::int64_t numberAfter(const std::string& text, const std::string& prefix) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(prefix)) continue;
    std::int64_t value = -1;
    std::from_chars(line.data() + prefix.size(), line.data() + line.size(), value);
    return value;
  }
  return -1;
}

// A recording split into its head (the comment lines) and its batches with their points.
struct Recording {
  struct Batch {
    std::int64_t point = 0;
    std::string position;  // "step" or "idle"
    std::string rest;      // after the point
  };
  std::string head;
  std::vector<Batch> batches;

  explicit Recording(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("#")) {
        head += line + "\n";
        continue;
      }
      const std::size_t colon = line.find(':'), blank = line.find(' ');
      if (colon == std::string::npos || blank == std::string::npos) continue;
      Batch batch;
      batch.position = line.substr(0, colon);
      std::from_chars(line.data() + colon + 1, line.data() + blank, batch.point);
      batch.rest = line.substr(blank);
      batches.push_back(batch);
    }
  }

  // The batches after `point`, moved on by `shift` points.
  std::string after(std::int64_t point, std::int64_t shift) const {
    std::string out;
    for (const Batch& b : batches) {
      if (b.point > point) {
        out += b.position + ":" + std::to_string(b.point + shift) + b.rest + "\n";
      }
    }
    return out;
  }
  std::string before(std::int64_t point) const {
    std::string out;
    for (const Batch& b : batches) {
      if (b.point < point) out += b.position + ":" + std::to_string(b.point) + b.rest + "\n";
    }
    return out;
  }
  // Each batch line is a position, a tick and its keys.
  int keysAfter(std::int64_t point) const {
    int keys = 0;
    for (const Batch& b : batches) {
      if (b.point <= point) continue;
      std::istringstream words(b.rest);
      for (std::string word; words >> word;) keys += word.starts_with("at:") ? 0 : 1;
    }
    return keys;
  }
};

struct InterruptedSession {
  const char* name;
  int battles;  // the last of them is the one interrupted
};

class ResumeCorpusBattle : public fixtures::GameDirTest,
                           public ::testing::WithParamInterface<InterruptedSession> {
 protected:
  // A game directory of its own beside the test's, holding the session's files.
  fs::path gameDir(const std::string& name, const fs::path& from = {}) const {
    const fs::path dir = dir_.parent_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path files = from.empty() ? kSessions / GetParam().name / "files" : from;
    if (fs::exists(files)) fs::copy(files, dir, fs::copy_options::recursive);
    return dir;
  }

  int run(const fs::path& dir, const std::string& keys, std::vector<std::string> more = {}) const {
    const fs::path keysFile = dir.string() + ".keys";
    fixtures::writeFile(keysFile, keys);
    std::vector<std::string> args = {"--headless", "--resumable", "--dir",
                                     dir.string(), "--keys-file", keysFile.string()};
    args.insert(args.end(), more.begin(), more.end());
    return fixtures::runGame(args);
  }

  static fixtures::Files outcome(const fs::path& dir) {
    fixtures::Files files;
    for (const std::string& name : kOutcomeFiles) {
      if (auto bytes = fixtures::readBytes(dir / name)) files[name] = *bytes;
    }
    return files;
  }
};

TEST_P(ResumeCorpusBattle, StoppedAnywhereInTheBattleItEndsAsWhenPlayedThrough) {
  const Recording recording(readFile(kSessions / GetParam().name / "keys"));
  ASSERT_FALSE(recording.batches.empty());
  const auto sessionSeed = static_cast<std::uint32_t>(numberAfter(recording.head, "# seed "));
  const std::int64_t lastBattleSeed = app::battleSeed(sessionSeed, GetParam().battles - 1);

  const fs::path whole = gameDir("whole");
  const int status = run(whole, readFile(kSessions / GetParam().name / "keys"));
  const fixtures::Files played = outcome(whole);
  EXPECT_FALSE(fs::exists(whole / app::kBattleJournalName))
      << "a finished battle keeps its journal";

  std::set<std::int64_t> keyPoints;
  for (const Recording::Batch& b : recording.batches) keyPoints.insert(b.point);
  std::mt19937 random(std::hash<std::string>{}(GetParam().name) & 0xffff);
  std::uniform_int_distribution<std::int64_t> anyPoint(1, recording.batches.back().point);
  int resumed = 0;
  for (int attempt = 0; attempt < 60 && resumed < 3; ++attempt) {
    const std::int64_t stop = anyPoint(random);
    if (keyPoints.count(stop) != 0) continue;
    const fs::path stopped = gameDir("stopped");
    ASSERT_EQ(run(stopped, recording.head + recording.before(stop) +
                               "step:" + std::to_string(stop) + " close\n"),
              0);
    const std::string journal = text("../stopped/" + std::string(app::kBattleJournalName));
    if (numberAfter(journal, "# seed ") != lastBattleSeed) continue;  // not in the last battle
    const std::int64_t began = numberAfter(journal, "# began at point ");
    // Every other time as a kill leaves it: no close, the last key the last thing known.
    const bool killed = resumed % 2 == 1;
    if (killed) {
      const std::size_t close = journal.rfind('\n', journal.size() - 2);
      ASSERT_NE(journal.find(" close", close), std::string::npos) << journal.substr(close);
      fixtures::writeFile(stopped / app::kBattleJournalName, journal.substr(0, close + 1));
    }
    SCOPED_TRACE((killed ? "killed at point " : "closed at point ") + std::to_string(stop) + ", " +
                 std::to_string(stop - began) + " into the battle");

    // Where the resumed battle begins in its run: the question comes first, so before `began`,
    // and a close there is pressed once the replay has pressed all it holds, within the battle.
    const fs::path probe = gameDir("probe", stopped);
    run(probe, recording.head + "idle:0 y\nstep:" + std::to_string(began) + " close\n");
    const std::int64_t beganAgain =
        numberAfter(text("../probe/" + std::string(app::kBattleJournalName)), "# began at point ");
    ASSERT_GT(beganAgain, 0);

    const fs::path again = gameDir("again", stopped);
    const fs::path dumps = dir_.parent_path() / ("again-dumps" + std::to_string(resumed));
    const fs::path recorded = dir_.parent_path() / "again-recorded.keys";
    EXPECT_EQ(run(again, recording.head + "idle:0 y\n" + recording.after(stop, beganAgain - began),
                  {"--dump", dumps.string(), "--record-keys", recorded.string()}),
              status);
    EXPECT_EQ(outcome(again), played);
    EXPECT_FALSE(fs::exists(again / app::kBattleJournalName));
    // Dumps only for the keys given live, and at exit: none on the way through the replay.
    EXPECT_EQ(static_cast<int>(fixtures::textDumps(dumps).size()),
              1 + recording.keysAfter(stop) + 1);
    // The resumed run's own recording holds the keys given live; beside the same journal it
    // replays to the same end.
    const fs::path replayed = gameDir("replayed", stopped);
    EXPECT_EQ(run(replayed, readFile(recorded)), status);
    EXPECT_EQ(outcome(replayed), played);
    ++resumed;
  }
  EXPECT_EQ(resumed, 3) << "too few points fell into the last battle";
}

INSTANTIATE_TEST_SUITE_P(CorpusBattles, ResumeCorpusBattle,
                         ::testing::Values(InterruptedSession{"orders-and-function-keys", 1},
                                           InterruptedSession{"leaving-the-map", 1},
                                           InterruptedSession{"abort-with-f10", 1},
                                           InterruptedSession{"custom-fleet-then-surrender", 2},
                                           InterruptedSession{"campaign-of-four-battles", 4}),
                         [](const ::testing::TestParamInfo<InterruptedSession>& param) {
                           std::string name = param.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

// A journal as the battle program writes it, of a battle that took one key.
std::string journalText(const fs::path& dir) {
  const fs::path path = dir / "made.keys";
  {
    app::BattleJournal journal(path, 7, fixtures::oneShipEach(), 12, "");
    journal.append(30, false, {"\r"}, false);
  }
  std::string text = readFile(path);
  fs::remove(path);
  return text;
}

class ResumeQuestion : public GameTest {};

TEST_F(ResumeQuestion, NoDeletesTheJournalAndTheTitleFollows) {
  put(app::kBattleJournalName, journalText(dir_));
  const Play play = this->play("n", 5, app::ProgramId::Setup, {"--resumable"});
  EXPECT_NE(play.dump(1).find(kQuestion), std::string::npos) << play.dump(1);
  EXPECT_FALSE(exists(app::kBattleJournalName));
  EXPECT_EQ(play.lastDump().find(kQuestion), std::string::npos) << play.lastDump();
}

TEST_F(ResumeQuestion, WithoutBeingAskedAHeadlessRunNeitherFindsNorLeavesAJournal) {
  put(app::kBattleJournalName, journalText(dir_));
  const Play play = this->play(singleBattleStart("1") + " Enter F10 F10");
  EXPECT_EQ(play.findDump(kQuestion), 0);
  EXPECT_EQ(text(app::kBattleJournalName), journalText(dir_)) << "the journal was touched";
}

struct BadJournal {
  const char* name;
  std::function<std::string(std::string)> spoil;
};

class RefusedJournal : public GameTest, public ::testing::WithParamInterface<BadJournal> {};

TEST_P(RefusedJournal, IsRefusedWithAMessageAndKeptAside) {
  const std::string bad = GetParam().spoil(journalText(dir_));
  put(app::kBattleJournalName, bad);
  put("battle.keys.refused", "an earlier one");
  const Play play = this->play("x", 5, app::ProgramId::Setup, {"--resumable"});
  EXPECT_NE(play.dump(1).find("interrupted battle cannot be"), std::string::npos) << play.dump(1);
  EXPECT_EQ(play.dump(1).find(kQuestion), std::string::npos);
  EXPECT_FALSE(exists(app::kBattleJournalName));
  EXPECT_EQ(text("battle.keys.refused"), "an earlier one");
  EXPECT_EQ(text("battle.keys.refused-2"), bad);
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, RefusedJournal,
    ::testing::Values(
        BadJournal{"Foreign", [](std::string) { return std::string("step:4 at:0.00 y\n"); }},
        BadJournal{"Empty", [](std::string) { return std::string(); }},
        BadJournal{
            "RecordChanged",
            [](std::string journal) { return replaced(journal, "5a4f44524543", "5a4f44524544"); }},
        BadJournal{
            "RecordCut",
            [](std::string journal) { return replaced(journal, "# record 5a4f", "# record 5a"); }},
        BadJournal{"NoSeed",
                   [](std::string journal) { return replaced(journal, "# seed 7\n", ""); }},
        BadJournal{"UnknownKey",
                   [](std::string journal) { return journal + "idle:40 at:0.00 Bogus\n"; }},
        BadJournal{"KeyWithoutPlace",
                   [](std::string journal) { return replaced(journal, "idle:30", "y\nidle:30"); }}),
    [](const ::testing::TestParamInfo<BadJournal>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace zod::game_test
