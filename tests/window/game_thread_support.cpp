/*
 * Runs a game on its own thread beside a polling test, with one deadline length for waiting and
 * for shutting down.
 */
#include "tests/window/game_thread.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/window/x11_support.h"

namespace zod::testing {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point deadline() {
  return Clock::now() + std::chrono::microseconds(kPatienceMicros);
}

void nap() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

// The condition is tried before the clock, so one that already holds succeeds at once.
bool waitFor(const std::function<bool()>& done) {
  const Clock::time_point giveUp = deadline();
  while (!done()) {
    if (Clock::now() > giveUp) return false;
    nap();
  }
  return true;
}

// The thread starts here and uses finished_, which works because thread_ is declared last and so
// is initialised after the other members.
GameThread::GameThread(std::function<void()> game, std::function<void()> stop)
    : stop_(std::move(stop)), thread_([this, game = std::move(game)] {
        game();
        finished_ = true;
      }) {}

bool GameThread::waitUntilFinished() {
  return waitFor([&] { return finished_.load(); });
}

GameThread::~GameThread() {
  const Clock::time_point giveUp = deadline();
  // Told again now and then: a close can reach a window before the game reads its events.
  for (int look = 0; !finished_ && Clock::now() < giveUp; ++look) {
    // 25 naps of 20 ms: stop_() is called at once, then about every half second.
    if (look % 25 == 0) stop_();
    nap();
  }
  if (!finished_) ADD_FAILURE() << "the game did not end when told to; waiting for it";
  // Has no deadline, since destroying a joinable thread would end the whole process.
  thread_.join();
}

}  // namespace zod::testing
