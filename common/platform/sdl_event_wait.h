#pragma once
// Sleeping until the window has something to tell. SDL's own wait looks at the display's events
// three times over each time it wakes, which is most of what an idle window costs; on X the
// window sleeps on its connection to the display itself and looks once, after waking.
// Kept apart from the rest of the backend: the X headers it needs define names of their own.

struct SDL_Window;

namespace zod::platform {

class SdlEventWait {
 public:
  // Finds the window's connection to the display; without one (not on X) SDL's own wait is used.
  // A sleep on the connection also wakes when `alsoWatched` (a descriptor, or -1) is readable.
  SdlEventWait(SDL_Window* window, int alsoWatched);

  // Whether a sleep sees all that can come: the display's connection and the descriptor watched.
  // SDL's own wait does not see the descriptor.
  bool sleepsOnTheConnection() const { return connection_ >= 0; }

  // Sleeps up to timeout_ms, or until the display has something to say, the descriptor watched
  // is readable or a signal comes; false when the time ran out with nothing come. The caller
  // takes every event SDL holds first: events already read from the connection do not wake this
  // wait.
  bool sleep(int timeout_ms);

 private:
  int connection_ = -1;
  int alsoWatched_ = -1;
};

}  // namespace zod::platform
