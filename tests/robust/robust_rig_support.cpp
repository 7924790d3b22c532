/*
 * Runs the game's programs for a test, either straight from the program table or through the whole
 * command line, and imposes faults on file writes. Both kinds of run hand back squeezed screen
 * text for tests to search. Each fault begins in an object's constructor and is lifted in its
 * destructor, so the object's scope bounds it.
 */
#include "robust_rig.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "app/programs.h"
#include "common/console/render.h"
#include "tests/support/headless_console.h"
#include "tests/support/test_support.h"

namespace zod::robust {

std::string shippedFile(const std::string& name) {
  const std::optional<std::string> bytes =
      readBytes(std::filesystem::path(ZOD_BUILD_DATA_DIR) / name);
  // A missing file fails the test without stopping it; the caller goes on with empty bytes.
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or("");
}

ProgramRun runPrograms(const std::filesystem::path& gameDir, app::ProgramId first,
                       const std::string& keys, std::vector<std::string> arguments) {
  fixtures::HeadlessConsole headless(fixtures::datedKeys(keys));
  console::Console& con = headless.con;
  app::Options appOptions;
  appOptions.headless = true;
  appOptions.gameDir = gameDir.string();
  appOptions.seed = 1;
  appOptions.arguments = std::move(arguments);
  app::Session session{con, appOptions, std::nullopt};
  session.seed = *appOptions.seed;
  const app::ProgramTable programs = gamePrograms();
  ProgramRun run;
  try {
    // Each program returns the id of the next, and End stops the loop. A ProgramExit breaks out of
    // it at once, yet the screen is still read below.
    for (app::ProgramId next = first; next != app::ProgramId::End;) {
      const app::ProgramEntry& entry = next == app::ProgramId::Setup    ? programs.setup
                                       : next == app::ProgramId::Battle ? programs.battle
                                                                        : programs.results;
      next = entry(session);
    }
  } catch (const console::ProgramExit& exit) {
    run.status = exit.status;
    run.message = exit.message;
  }
  run.screen = squeezed(console::textDump(con.screen()));
  return run;
}

SessionRun runSessionHeadless(const std::filesystem::path& gameDir, app::ProgramId first,
                              const std::string& keys) {
  const std::filesystem::path dumps = gameDir.string() + ".dumps";
  SessionRun run;
  ::testing::internal::CaptureStderr();
  run.status = fixtures::runGame({"--headless", "--dir", gameDir.string(), "--keys", keys, "--seed",
                                  "1", "--dump", dumps.string()},
                                 first);
  run.stderrText = ::testing::internal::GetCapturedStderr();
  // Each pass overwrites screen, so it ends as the last dump; with no dumps both texts stay empty.
  for (const std::filesystem::path& text : fixtures::textDumps(dumps)) {
    run.screen = squeezed(readBytes(text).value_or(""));
    run.screens += run.screen + "\n";
  }
  return run;
}

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  oldLimit_ = limit.rlim_cur;
  // The signal is ignored before the limit drops, so no write in between can kill the process.
  // Only the soft limit changes, which lets the destructor raise it again without privilege.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

// Undoes the constructor in reverse: the limit goes back before the handler.
FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(oldLimit_);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler_);
}

namespace {

bool setImmutable(const std::filesystem::path& path, bool on) {
  // Read access is enough for the flag calls and also opens directories; O_NONBLOCK keeps a FIFO
  // from waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Setting replaces the whole flag word, so the other flags read above are carried over.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

Immutable::Immutable(const std::filesystem::path& path)
    : path_(path), ok_(setImmutable(path, true)) {}

Immutable::~Immutable() {
  if (ok_) setImmutable(path_, false);
}

}  // namespace zod::robust
