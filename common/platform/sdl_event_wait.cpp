#include "common/platform/sdl_event_wait.h"

#include <SDL.h>

#include "common/platform/sdl_x11_window.h"

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<poll.h>)
#include <poll.h>
#define ZOD_WAIT_ON_CONNECTION 1
#endif

namespace zod::platform {

SdlEventWait::SdlEventWait(SDL_Window* window, int alsoWatched) : alsoWatched_(alsoWatched) {
#ifdef ZOD_WAIT_ON_CONNECTION
  if (const std::optional<X11Window> x = x11WindowOf(window)) {
    connection_ = ConnectionNumber(x->display);
  }
#else
  (void)window;
#endif
}

bool SdlEventWait::sleep(int timeout_ms) {
#ifdef ZOD_WAIT_ON_CONNECTION
  if (connection_ >= 0) {
    pollfd watched[2] = {{connection_, POLLIN, 0}, {alsoWatched_, POLLIN, 0}};
    // A descriptor of -1 is left out by poll itself.
    const int ready = poll(watched, 2, timeout_ms);
    // A connection that broke would wake this at once, for ever: SDL's own wait takes over.
    if (ready > 0 && (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) connection_ = -1;
    // Interrupted by a signal, too, it is for the caller to tell what came.
    return ready != 0;
  }
#endif
  return SDL_WaitEventTimeout(nullptr, timeout_ms) != 0;
}

}  // namespace zod::platform
