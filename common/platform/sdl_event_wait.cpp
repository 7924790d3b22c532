#include "common/platform/sdl_event_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<poll.h>)
#include <poll.h>
#define ZOD_WAIT_ON_CONNECTION 1
#endif

namespace zod::platform {

SdlEventWait::SdlEventWait(SDL_Window* window) {
#ifdef ZOD_WAIT_ON_CONNECTION
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    connection_ = ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
}

bool SdlEventWait::sleep(int timeout_ms) {
#ifdef ZOD_WAIT_ON_CONNECTION
  if (connection_ >= 0) {
    pollfd display{connection_, POLLIN, 0};
    const int ready = poll(&display, 1, timeout_ms);
    // A connection that broke would wake this at once, for ever: SDL's own wait takes over.
    if (ready > 0 && (display.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) connection_ = -1;
    // Interrupted by a signal, too, it is for the events to tell (SDL makes a quit of it).
    return ready != 0;
  }
#endif
  return SDL_WaitEventTimeout(nullptr, timeout_ms) != 0;
}

}  // namespace zod::platform
