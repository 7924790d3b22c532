#pragma once
// The X display and window SDL shows a window in, for the parts of the backend that speak to the
// display themselves. Only for files that include the X headers: they define names of their own.

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

#ifdef SDL_VIDEO_DRIVER_X11

namespace zod::platform {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

// Nullopt when the window is not on X (or SDL does not say).
std::optional<X11Window> x11WindowOf(SDL_Window* window);

}  // namespace zod::platform

#endif
