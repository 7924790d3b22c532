// Key events, scripted keys and time waits on the headless clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "common/console/console.h"
#include "common/console/keys.h"
#include "tests/support/headless_console.h"

namespace zod::console {
namespace {

using fixtures::HeadlessConsole;

TEST(KeyEvents, EnabledPressRunsItsHandlerDuringADelay) {
  HeadlessConsole rig("F2");
  int runs = 0;
  rig.con.setKeyHandler(2, [&] { ++runs; });
  rig.con.setKeyEvent(2, KeyEventState::Enabled);
  rig.con.delay(100);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rig.con.pollKey(), "");  // a trapped key never reaches the buffer
}

TEST(KeyEvents, SuspendedPressWaitsForTheEventToBeEnabled) {
  HeadlessConsole rig("F2 x");
  int runs = 0;
  rig.con.setKeyHandler(2, [&] { ++runs; });
  rig.con.setKeyEvent(2, KeyEventState::Suspended);
  // A scripted event key waits on at time waits while its event is not enabled ...
  rig.con.delay(100);
  EXPECT_EQ(runs, 0);
  // ... but a key wait presses it: remembered, and the wait goes on to the next key.
  EXPECT_EQ(rig.con.waitKey(), "x");
  EXPECT_EQ(runs, 0);
  rig.con.setKeyEvent(2, KeyEventState::Enabled);
  EXPECT_EQ(runs, 1);
}

TEST(KeyEvents, DisabledEventKeyIsTheAnswerToAQuestion) {
  HeadlessConsole rig("F7");
  int runs = 0;
  rig.con.setKeyHandler(7, [&] { ++runs; });
  rig.con.setKeyEvent(7, KeyEventState::Disabled);
  EXPECT_EQ(rig.con.waitKey(), functionKey(7));
  EXPECT_EQ(runs, 0);
}

TEST(KeyEvents, HandlerIsNotReenteredByItsOwnKey) {
  HeadlessConsole rig("F3 F3");
  int depth = 0, maxDepth = 0, runs = 0;
  rig.con.setKeyHandler(3, [&] {
    ++runs;
    maxDepth = std::max(maxDepth, ++depth);
    rig.con.delay(10);  // presses the second F3 while the first handler runs
    --depth;
  });
  rig.con.setKeyEvent(3, KeyEventState::Enabled);
  rig.con.delay(10);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(runs, 2);
}

TEST(KeyEvents, AWrongEventNumberChangesNothing) {
  for (const int wrong : {0, kKeyEventCount + 1, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(wrong);
    HeadlessConsole rig("");
    std::vector<int> errors;
    rig.con.setErrorHandler([&](int error) { errors.push_back(error); });
    rig.con.setKeyEvent(wrong, KeyEventState::Enabled);
    EXPECT_EQ(errors, std::vector<int>{kIllegalFunctionCall});
    for (int event = 1; event <= kKeyEventCount; ++event) {
      EXPECT_EQ(rig.con.keyEvent(event), KeyEventState::Disabled) << event;
    }
  }
}

TEST(KeyEvents, DisablingDropsARememberedPressAndSuspendingKeepsIt) {
  HeadlessConsole rig("F2 F3 x");
  int runs2 = 0, runs3 = 0;
  rig.con.setKeyHandler(2, [&] { ++runs2; });
  rig.con.setKeyHandler(3, [&] { ++runs3; });
  rig.con.setKeyEvent(2, KeyEventState::Suspended);
  rig.con.setKeyEvent(3, KeyEventState::Suspended);
  EXPECT_EQ(rig.con.waitKey(), "x");  // both presses remembered on the way
  rig.con.setKeyEvent(2, KeyEventState::Disabled);
  rig.con.setKeyEvent(2, KeyEventState::Enabled);
  rig.con.setKeyEvent(3, KeyEventState::Enabled);
  EXPECT_EQ(runs2, 0);
  EXPECT_EQ(runs3, 1);
}

TEST(KeyEvents, AWholeGroupDropsThePressesOfTheEventsItDisablesInOneStep) {
  HeadlessConsole rig("F2 F3 x");
  int runs2 = 0, runs3 = 0;
  rig.con.setKeyHandler(2, [&] { ++runs2; });
  rig.con.setKeyHandler(3, [&] { ++runs3; });
  KeyEventGroup group{};
  group.fill(KeyEventState::Suspended);
  rig.con.setKeyEventGroup(group);
  EXPECT_EQ(rig.con.waitKey(), "x");
  group[1] = KeyEventState::Disabled;
  const std::int64_t before = rig.con.operationCount();
  rig.con.setKeyEventGroup(group);
  EXPECT_EQ(rig.con.operationCount(), before + 1);
  EXPECT_EQ(rig.con.keyEvent(2), KeyEventState::Disabled);
  EXPECT_EQ(rig.con.keyEvent(14), KeyEventState::Suspended);
  group.fill(KeyEventState::Enabled);
  rig.con.setKeyEventGroup(group);
  EXPECT_EQ(runs2, 0);
  EXPECT_EQ(runs3, 1);
}

TEST(KeyEvents, AHoldKeepsHandlersOutOfOneStatement) {
  HeadlessConsole rig("F2");
  std::vector<int> order;
  rig.con.setKeyHandler(2, [&] { order.push_back(0); });
  rig.con.setKeyEvent(2, KeyEventState::Enabled);
  {
    const Console::HandlerHold hold(rig.con);
    rig.con.delay(100);  // the press arrives here, inside the statement
    order.push_back(1);
    rig.con.print("x");
    order.push_back(2);
  }
  rig.con.print("y");  // the first point after the statement
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
}

TEST(KeyEvents, WaitTokenHoldsTheKeyBackInGameTime) {
  HeadlessConsole rig("wait:50 q");
  rig.con.delay(4);  // a short wait: the key is not due yet
  EXPECT_EQ(rig.con.pollKey(), "");
  EXPECT_EQ(rig.con.waitKey(), "q");
  EXPECT_NEAR(rig.con.nowTicks(), 50.0, 0.01);
}

TEST(KeyEvents, KeysRunningOutEndsTheRunWithStatus3) {
  HeadlessConsole rig("a");
  EXPECT_EQ(rig.con.waitKey(), "a");
  try {
    rig.con.waitKey();
    FAIL() << "expected the run to end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 3);
    EXPECT_NE(exit.message.find("waiting for a key"), std::string::npos) << exit.message;
  }
}

TEST(KeyEvents, PollingPastTheSpanEndsTheRun) {
  HeadlessConsole rig("");
  int polls = 0;
  try {
    for (;;) {
      rig.con.pollKey();
      rig.con.delay(1000);
      ++polls;
    }
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 3);
  }
  // 60 s of game time at 0.25 s a round
  EXPECT_NEAR(polls, 240, 2);
}

TEST(Tones, ANewToneWaitsForThePreviousOneOnly) {
  HeadlessConsole rig("");
  rig.con.tone(440, 18.2);
  EXPECT_NEAR(rig.con.nowTicks(), 0, 1e-9);  // returns at once
  rig.con.tone(32000, 1);
  EXPECT_NEAR(rig.con.nowTicks(), 18.2, 0.01);  // waited for the first
}

// A wait for the speaker or a delay with no key due before its end passes at once; a key due
// inside it is still pressed there, at its time, and the wait goes on to its end after.
TEST(Tones, AKeyDueInsideAWaitIsPressedThere) {
  HeadlessConsole rig("wait:5 F2");
  double pressedAt = -1;
  rig.con.setKeyHandler(2, [&] { pressedAt = rig.con.nowTicks(); });
  rig.con.setKeyEvent(2, KeyEventState::Enabled);
  rig.con.tone(440, 3);
  rig.con.tone(440, 18.2);  // waits 3 ticks: the key is not due yet
  EXPECT_LT(pressedAt, 0);
  rig.con.tone(32000, 1);  // the key comes 2 ticks into this wait
  EXPECT_NEAR(pressedAt, 5, 0.01);
  EXPECT_NEAR(rig.con.nowTicks(), 21.2, 0.01);
  rig.con.setKeyEvent(2, KeyEventState::Disabled);
}

TEST(Tones, WaitsThatRunOnPastTheSpanEndTheRun) {
  for (const bool delays : {false, true}) {
    SCOPED_TRACE(delays ? "delays of a minute" : "tones of 1000 ticks");
    HeadlessConsole rig("");
    int waits = 0;
    try {
      for (;;) {
        if (delays) {
          rig.con.delay(60 * 4000);
        } else {
          rig.con.tone(440, 1000);
        }
        ++waits;
      }
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 3);
      EXPECT_NE(exit.message.find("running on by itself"), std::string::npos) << exit.message;
    }
    // Two hours of game time
    EXPECT_NEAR(waits, delays ? 2 * 60 : 2 * 3600 * kTicksPerSecond / 1000, 2);
  }
}

}  // namespace
}  // namespace zod::console
