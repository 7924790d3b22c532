#include "common/platform/sdl_quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace zod::platform {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};

// A signal handler is given nothing but the signal: what it tells has to be where it can find it.
std::atomic<bool> signalCame{false};
std::atomic<int> wakeWriteEnd{-1};
std::atomic<bool> signalsTaken{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

extern "C" void onQuitSignal(int) {
  signalCame = true;
  const int saved = errno;
  const int fd = wakeWriteEnd;
  if (fd >= 0 && write(fd, "q", 1) < 0) {
    // The pipe full: a byte is already there to wake the sleep.
  }
  errno = saved;
}

bool atDefault(int signal) {
  struct sigaction now {};
  return sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_DFL;
}

}  // namespace

QuitSignals::QuitSignals() {
  if (signalsTaken.exchange(true)) return;
  taken_ = true;
  signalCame = false;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    wakeWriteEnd = writeEnd_;
  }
  struct sigaction action {};
  action.sa_handler = &onQuitSignal;
  sigemptyset(&action.sa_mask);
  // Restarted, the program's other waits and reads go on; the window's sleep wakes on the pipe.
  action.sa_flags = SA_RESTART;
  for (const int signal : kQuitSignals) {
    if (atDefault(signal)) sigaction(signal, &action, nullptr);
  }
}

QuitSignals::~QuitSignals() {
  if (!taken_) return;
  for (const int signal : kQuitSignals) {
    struct sigaction now {};
    if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == &onQuitSignal) {
      std::signal(signal, SIG_DFL);
    }
  }
  wakeWriteEnd = -1;
  if (readEnd_ >= 0) close(readEnd_);
  if (writeEnd_ >= 0) close(writeEnd_);
  signalsTaken = false;
}

bool QuitSignals::came() const {
  return taken_ && signalCame;
}

}  // namespace zod::platform
