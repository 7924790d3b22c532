/*
 * Keeps the running session's replay text and the saved stderr in one shared note, and prints them
 * when the sanitizer ends the process. The two setters fill the note beforehand; onDeath puts the
 * real stderr back, copies the redirected report to it and then names the session. Without the
 * callback macro the note is filled but not printed.
 */
#include "tests/soak/soak_crash_note.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ZOD_SOAK_DEATH_CALLBACK 1
#endif

namespace zod::soak {
namespace {

// Plain buffers: the sanitizer's death callback may not allocate.
struct CrashNote {
  std::array<char, 4096> replay{};
  std::array<char, 1024> stderrFile{};
  int savedStderr = -1;
};

CrashNote& note() {
  static CrashNote n;
  return n;
}

template <std::size_t N>
void copyInto(std::array<char, N>& to, const std::string& text) {
  // Longer text is cut to leave room for the terminator: 4096 bytes hold 4095 characters.
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(to.data(), text.data(), n);
  to[n] = '\0';
}

void say(int fd, const char* text) {
  const std::size_t n = std::strlen(text);
  if (::write(fd, text, n) < 0) return;
}

[[maybe_unused]] void onDeath() {
  CrashNote& n = note();
  if (n.savedStderr >= 0) {
    ::dup2(n.savedStderr, 2);
    const int fd = ::open(n.stderrFile.data(), O_RDONLY);
    if (fd >= 0) {
      std::array<char, 4096> buffer{};
      for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        if (::write(2, buffer.data(), static_cast<std::size_t>(got)) < 0) break;
      }
      ::close(fd);
    }
  }
  if (n.replay[0] != '\0') {
    say(2, "\nsoak: the process died in session ");
    say(2, n.replay.data());
    say(2, "\n");
  }
}

}  // namespace

void setCrashReplay(const std::string& label, const std::string& replay) {
#if defined(ZOD_SOAK_DEATH_CALLBACK)
  // A static initialiser runs once, so later sessions do not register the callback again.
  static const bool installed = [] {
    __sanitizer_set_death_callback(onDeath);
    return true;
  }();
  (void)installed;
#endif
  // An empty label clears the text, and onDeath then names no session.
  copyInto(note().replay, label.empty() ? std::string() : label + "\n  replay: " + replay);
}

void armCrashNote(int savedStderr, const std::string& stderrFile) {
  note().savedStderr = savedStderr;
  copyInto(note().stderrFile, stderrFile);
}

}  // namespace zod::soak
