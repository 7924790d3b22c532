#pragma once
// The game on a thread of its own, as a window test runs it while it plays the X client's part,
// and waits that poll what can be seen (the window, a file) up to a generous deadline.

#include <atomic>
#include <functional>
#include <thread>

namespace zod::testing {

// Polls done() every few milliseconds until it holds (true) or kPatienceMicros have gone by.
bool waitFor(const std::function<bool()>& done);

// A game that no way out of a test leaves running: the destructor calls stop() (what makes this
// game end: a close sent to its window, a switch its platform reads) until the game has ended,
// then joins its thread.
class GameThread {
 public:
  GameThread(std::function<void()> game, std::function<void()> stop);
  ~GameThread();
  GameThread(const GameThread&) = delete;
  GameThread& operator=(const GameThread&) = delete;

  bool finished() const { return finished_; }
  // Waits for the game to end by itself; false when it has not within the deadline.
  bool waitUntilFinished();

 private:
  std::function<void()> stop_;
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace zod::testing
