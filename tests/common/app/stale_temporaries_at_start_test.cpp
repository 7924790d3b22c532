// A session starts by clearing away the temporaries that writes killed half-way left in its game
// directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/programs.h"
#include "common/app/session.h"
#include "tests/support/test_support.h"

namespace zod::app {
namespace {

namespace fs = std::filesystem;

TEST(SessionStart, ClearsStaleTemporariesOfTheGamesFiles) {
  const fs::path dir = fixtures::freshTestDir("zod_stale_start");
  // The files are written just now, so they are dated back three hours to count as left over and
  // not as a write still going on.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(3);
  // All three have the same form, a dot, a file name and six characters, and the same age. Only
  // the name in the middle tells the game's files from the player's notes.
  for (const char* name : {".vel.sts.k9Lm2P", ".campaign.dat.aaaaaa", ".notes.txt.k9Lm2P"}) {
    fixtures::writeFile(dir / name, "left over");
    fs::last_write_time(dir / name, old);
  }
  ProgramTable programs = gamePrograms();
  bool ran = false;
  // Takes the place of the real setup program, so the session ends at once and needs no keys.
  programs.setup = [&](Session&) {
    ran = true;
    return ProgramId::End;
  };
  std::vector<std::string> args = {"kelmir", "--headless", "--dir", dir.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(runSession(static_cast<int>(argv.size()), argv.data(), ProgramId::Setup, programs), 0);
  // Shows that the session went on to its program after the clearing.
  EXPECT_TRUE(ran);
  EXPECT_FALSE(fs::exists(dir / ".vel.sts.k9Lm2P"));
  EXPECT_FALSE(fs::exists(dir / ".campaign.dat.aaaaaa"));
  EXPECT_TRUE(fs::exists(dir / ".notes.txt.k9Lm2P"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zod::app
