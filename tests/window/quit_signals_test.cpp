// SIGTERM and SIGINT taken as a close, in place of SDL's handlers: seen by the flag and the
// descriptor a sleep watches, whichever thread the signal came to; a signal the program's starter
// ignored left ignored; the defaults back once the window is gone.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "common/platform/sdl_quit_signals.h"

namespace zod::platform {
namespace {

bool readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

void (*handlerOf(int signal))(int) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

class QuitSignal : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignal, ComesToTheFlagAndTheDescriptorFromAnyThread) {
  const int signal = GetParam();
  {
    QuitSignals signals;
    ASSERT_GE(signals.wakeDescriptor(), 0);
    EXPECT_FALSE(signals.came());
    EXPECT_FALSE(readable(signals.wakeDescriptor()));
    std::thread([signal] { raise(signal); }).join();
    EXPECT_TRUE(signals.came());
    EXPECT_TRUE(readable(signals.wakeDescriptor()));
  }
  EXPECT_EQ(handlerOf(signal), SIG_DFL);
  // Taken again by the next window, which has seen none yet.
  QuitSignals again;
  EXPECT_FALSE(again.came());
  EXPECT_FALSE(readable(again.wakeDescriptor()));
}

TEST_P(QuitSignal, AnIgnoredSignalStaysIgnored) {
  const int signal = GetParam();
  std::signal(signal, SIG_IGN);
  {
    QuitSignals signals;
    raise(signal);
    EXPECT_FALSE(signals.came());
  }
  EXPECT_EQ(handlerOf(signal), SIG_IGN);
  std::signal(signal, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, QuitSignal, ::testing::Values(SIGTERM, SIGINT));

TEST(QuitSignals, OnlyOneTakesTheSignalsAtATime) {
  QuitSignals first;
  {
    QuitSignals second;
    EXPECT_EQ(second.wakeDescriptor(), -1);
    raise(SIGTERM);
    EXPECT_FALSE(second.came());
  }
  // The second gone, the first still has them: its pipe, emptied of the first signal's byte,
  // takes the next.
  char drained[8];
  while (read(first.wakeDescriptor(), drained, sizeof drained) > 0) {
  }
  EXPECT_TRUE(first.came());
  raise(SIGTERM);
  EXPECT_TRUE(readable(first.wakeDescriptor()));
}

}  // namespace
}  // namespace zod::platform
