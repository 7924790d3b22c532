/*
 * Asks SDL for a window's native handles and returns them only when they are X11's.
 */
#include "common/platform/sdl_x11_window.h"

#ifdef SDL_VIDEO_DRIVER_X11

namespace zod::platform {

std::optional<X11Window> x11WindowOf(SDL_Window* window) {
  if (window == nullptr) return std::nullopt;
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct; left unset, the query below can fail.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace zod::platform

#endif
