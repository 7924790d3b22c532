// What writes killed half-way leave in the game directory is cleared away, and nothing else: not
// a temporary another copy of the game is writing now, not a file of another name or kind.
#include "common/files/stale_temporaries.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/files/atomic_file.h"
#include "tests/support/game_dir.h"

namespace zod::files {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::minutes;

const std::vector<std::string> kWritten = {"vel.sts", "RESULTS.dat", "campaign.dat", "battle.rec"};

enum class Kind { File, Folder, Link };

struct LeftOver {
  const char* name;
  Kind kind;
  minutes age;
  bool removed;
};

class StaleTemporaries : public fixtures::GameDirTest {
 protected:
  void make(const LeftOver& l) const {
    const fs::path p = dir_ / l.name;
    if (l.kind == Kind::File) put(l.name, "half a file");
    if (l.kind == Kind::Folder) fs::create_directory(p);
    if (l.kind == Kind::Link) fs::create_symlink(dir_ / "vel.sts", p);
    if (l.kind != Kind::Link) fs::last_write_time(p, fs::file_time_type::clock::now() - l.age);
  }
};

TEST_F(StaleTemporaries, OnlyOldTemporariesOfTheGamesOwnFilesGo) {
  const LeftOver cases[] = {
      {".vel.sts.a1B2c3", Kind::File, hours(2), true},
      {".RESULTS.dat.Zz09Aa", Kind::File, hours(30 * 24), true},
      {".results.DAT.qwerty", Kind::File, hours(2), true},  // the file written under a spelling
      {".battle.rec.000000", Kind::File, minutes(61), true},
      {".campaign.dat.XyZ123", Kind::File, minutes(5), false},  // a write under way, maybe
      {".vel.sts.fresh1", Kind::File, minutes(0), false},
      {".vel.sts.a1B2c", Kind::File, hours(2), false},    // five letters
      {".vel.sts.a1B2c3d", Kind::File, hours(2), false},  // seven
      {".vel.sts.a1-2c3", Kind::File, hours(2), false},   // not mkstemp's letters
      {"vel.sts.a1B2c3", Kind::File, hours(2), false},    // no leading dot
      {".bashrc.a1B2c3", Kind::File, hours(2), false},    // not a file the game writes
      {".vel.stsXa1B2c3", Kind::File, hours(2), false},
      {".campaign.dat.folder", Kind::Folder, hours(2), false},
      {".battle.rec.link00", Kind::Link, hours(2), false},
      {"vel.sts", Kind::File, hours(2), false},
  };
  for (const LeftOver& l : cases) make(l);
  const int expected = static_cast<int>(std::count_if(std::begin(cases), std::end(cases),
                                                      [](const LeftOver& l) { return l.removed; }));
  EXPECT_EQ(removeStaleTemporaries(dir_, kWritten), expected);
  for (const LeftOver& l : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(dir_ / l.name)), !l.removed) << l.name;
  }
  EXPECT_EQ(get("vel.sts"), "half a file");  // the link's target is left alone
}

TEST(TemporaryName, IsTheNameOfTheWritersTemporaryInAnySpelling) {
  EXPECT_TRUE(isTemporaryNameOf(".vel.sts.Ab12Cd", "vel.sts"));
  EXPECT_TRUE(isTemporaryNameOf(".VEL.STS.Ab12Cd", "vel.sts"));
  EXPECT_FALSE(isTemporaryNameOf(".vel.sts.Ab12Cd", "vel.st"));
  EXPECT_FALSE(isTemporaryNameOf(".vel.sts.Ab12C", "vel.sts"));
}

TEST_F(StaleTemporaries, AMissingFolderRemovesNothing) {
  EXPECT_EQ(removeStaleTemporaries(dir_ / "none", kWritten), 0);
}

}  // namespace
}  // namespace zod::files
