// Outputs asked for on the command line that cannot be written, in a folder no one may write to
// (root included): the program stops as it starts, with status 1, naming the path.
#include <gtest/gtest.h>

#include "common/app/session.h"
#include "robust_rig.h"

namespace zod::robust {
namespace {

using UnwritableOutput = GameDirTest;

TEST_F(UnwritableOutput, InALockedFolderStopsTheProgramAndNamesThePath) {
  std::filesystem::create_directories(dir_ / "locked");
  const Immutable locked(dir_ / "locked");
  if (!locked.ok()) GTEST_SKIP() << "the file system has no immutable flag here";
  for (const std::string option : {"--dump", "--sound-log"}) {
    const std::string path = (dir_ / "locked" / "out").string();
    std::vector<std::string> args = {"kelmir", "--headless", option, path};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    bool ran = false;
    const app::ProgramEntry program = [&](app::Session&) {
      ran = true;
      return app::ProgramId::End;
    };
    ::testing::internal::CaptureStderr();
    const int status =
        app::runSession(static_cast<int>(argv.size()), argv.data(), app::ProgramId::Setup,
                        app::ProgramTable{program, nullptr, nullptr});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << option;
    EXPECT_FALSE(ran) << option;
    EXPECT_NE(said.find("'" + path + "'"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace zod::robust
