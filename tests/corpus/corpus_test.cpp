// The replay corpus: every recorded session in sessions/ is played again headless, in a folder of
// its own, and must leave exactly what it left when its expected outputs were written: the text of
// every dump, the final screen's pixels, the sound log, the exit status and the files of the game
// directory. tools/update-corpus writes the expected outputs; README.md says what each covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/corpus/png_pixels.h"
#include "tests/support/test_support.h"

namespace zod::corpus {
namespace {

namespace fs = std::filesystem;

const fs::path kSessions = fs::path(ZOD_TEST_DATA_DIR) / "sessions";

// The files a session may leave in the game directory, each compared byte for byte.
const std::vector<std::string> kLeftFiles = {"RESULTS.dat", "campaign.dat", "vel.sts",
                                             "battle.rec"};

std::vector<std::string> sessionNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSessions)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string dumpName(int n, const char* extension) {
  std::string digits = std::to_string(n);
  return std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits + extension;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A session's start file: "program NAME" (the program the session starts in).
app::ProgramId firstProgram(const fs::path& session) {
  for (const std::string& line : linesOf(fixtures::readFile(session / "start"))) {
    if (line == "program kelmir") return app::ProgramId::Setup;
    if (line == "program velcora") return app::ProgramId::Battle;
    if (line == "program sundavor") return app::ProgramId::Results;
  }
  ADD_FAILURE() << session / "start"
                << " names no program";
  return app::ProgramId::Setup;
}

// Where each recorded key stands in the keys file: the dump taken before key n is dump n.
class KeyLines {
 public:
  explicit KeyLines(const fs::path& keysFile) {
    const std::vector<std::string> lines = linesOf(fixtures::readFile(keysFile));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (line.find_first_not_of(" \t\r") == std::string::npos || line[0] == '#') continue;
      keys_.push_back({static_cast<int>(i + 1), line});
    }
  }

  // "dump N, before the key on line L of the keys file (TEXT)", or the dump at exit.
  std::string where(int dump) const {
    std::ostringstream out;
    out << "dump " << dump;
    if (dump >= 1 && dump <= static_cast<int>(keys_.size())) {
      const auto& [line, text] = keys_[static_cast<std::size_t>(dump - 1)];
      out << ", before the key on line " << line << " of the keys file (" << text << ")";
    } else {
      out << ", at exit after the last key";
    }
    return out.str();
  }

 private:
  std::vector<std::pair<int, std::string>> keys_;
};

// The first place where two texts differ, by line: empty when they are the same.
std::string firstDifferentLine(const std::string& expected, const std::string& actual,
                               const char* lineName) {
  if (expected == actual) return {};
  const std::vector<std::string> want = linesOf(expected), got = linesOf(actual);
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(none)";
    const std::string g = i < got.size() ? got[i] : "(none)";
    if (w != g) {
      return std::string(lineName) + " " + std::to_string(i + 1) + " differs:\n  expected: " + w +
             "\n  actual:   " + g;
    }
  }
  return "the line ends differ";
}

std::string firstDifferentByte(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  const auto [w, g] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto at = static_cast<std::size_t>(w - expected.begin());
  std::ostringstream out;
  out << "byte " << at << " differs (expected " << expected.size() << " bytes, actual "
      << actual.size() << "): expected ";
  if (w == expected.end()) {
    out << "the end";
  } else {
    out << static_cast<int>(static_cast<unsigned char>(*w));
  }
  out << ", actual ";
  if (g == actual.end()) {
    out << "the end";
  } else {
    out << static_cast<int>(static_cast<unsigned char>(*g));
  }
  return out.str();
}

std::string firstDifferentPixelRow(const fs::path& expectedFile, const fs::path& actualFile) {
  Pixels want, got;
  std::string error;
  if (!decodePng(fixtures::readFile(expectedFile), want, error)) {
    return expectedFile.string() + ": " + error;
  }
  if (!decodePng(fixtures::readFile(actualFile), got, error)) {
    return actualFile.string() + ": " + error;
  }
  if (want.width != got.width || want.height != got.height) {
    return "the picture is " + std::to_string(got.width) + " x " + std::to_string(got.height) +
           ", expected " + std::to_string(want.width) + " x " + std::to_string(want.height);
  }
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) {
      const auto at = static_cast<std::size_t>(y * want.width + x);
      if (want.rgb[at] != got.rgb[at]) {
        std::ostringstream out;
        out << "pixel row " << y << " differs first at column " << x << ": expected #" << std::hex
            << want.rgb[at] << ", actual #" << got.rgb[at];
        return out.str();
      }
    }
  }
  return {};
}

// A fresh folder of its own for each run.
fs::path freshFolder() {
  std::string pattern = (fs::path(::testing::TempDir()) / "zod-corpus-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder: " << pattern;
  return pattern;
}

class Corpus : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override {
    if (!HasFailure() && !work_.empty()) fs::remove_all(work_);
  }
  fs::path work_;
};

TEST_P(Corpus, ReplaysAsRecorded) {
  const std::string name = GetParam();
  const fs::path session = kSessions / name;
  const fs::path expected = session / "expected";
  work_ = freshFolder();
  const fs::path game = work_ / "game", dumps = work_ / "dump", soundLog = work_ / "sound.log";
  fs::create_directories(game);
  fs::create_directories(dumps);
  if (fs::exists(session / "files")) fs::copy(session / "files", game, fs::copy_options::recursive);

  const int status = fixtures::runGame(
      {"--headless", "--dir", game.string(), "--keys-file", (session / "keys").string(), "--dump",
       dumps.string(), "--sound-log", soundLog.string()},
      firstProgram(session));
  SCOPED_TRACE("session " + name + " (left in " + work_.string() + ")");
  EXPECT_EQ(std::to_string(status) + "\n", fixtures::readFile(expected / "status"))
      << "the exit status";

  // Every dump's text, in order: the first screen that differs is the one to look at.
  const KeyLines keys(session / "keys");
  for (int n = 1;; ++n) {
    const bool want = fs::exists(expected / dumpName(n, ".txt"));
    const bool got = fs::exists(dumps / dumpName(n, ".txt"));
    if (!want && !got) break;
    if (want != got) {
      ADD_FAILURE() << keys.where(n) << (want ? " was not taken" : " was not expected");
      break;
    }
    const std::string difference =
        firstDifferentLine(fixtures::readFile(expected / dumpName(n, ".txt")),
                           fixtures::readFile(dumps / dumpName(n, ".txt")), "screen row");
    if (!difference.empty()) {
      ADD_FAILURE() << keys.where(n) << ": " << difference;
      break;
    }
  }
  int last = 0;
  while (fs::exists(dumps / dumpName(last + 1, ".png"))) ++last;
  const std::string picture =
      firstDifferentPixelRow(expected / "final.png", dumps / dumpName(last, ".png"));
  if (!picture.empty())
    ADD_FAILURE() << "the final screen, " << keys.where(last) << ": " << picture;

  const std::string tones = firstDifferentLine(fixtures::readFile(expected / "sound.log"),
                                               fixtures::readFile(soundLog), "sound log line");
  if (!tones.empty()) ADD_FAILURE() << tones;

  for (const std::string& file : kLeftFiles) {
    const bool want = fs::exists(expected / file), got = fs::exists(game / file);
    if (want != got) {
      ADD_FAILURE() << file << (want ? " was not left" : " was left, unexpected");
      continue;
    }
    if (!want) continue;
    const std::string difference =
        firstDifferentByte(fixtures::readFile(expected / file), fixtures::readFile(game / file));
    if (!difference.empty()) ADD_FAILURE() << file << ": " << difference;
  }
}

INSTANTIATE_TEST_SUITE_P(corpus, Corpus, ::testing::ValuesIn(sessionNames()),
                         [](const ::testing::TestParamInfo<std::string>& session) {
                           std::string name = session.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace zod::corpus
