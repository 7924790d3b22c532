#include "common/platform/sdl_surface_send.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace zod::platform {

#ifdef SDL_VIDEO_DRIVER_X11

// The few X functions this needs, taken from the X library SDL itself loads: the game links
// nothing of X, and runs on where there is none.
struct SurfaceSender::X {
  void* library = nullptr;
  decltype(&XCreateGC) createGc = nullptr;
  decltype(&XFreeGC) freeGc = nullptr;
  decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&XInitImage) initImage = nullptr;
  decltype(&XPutImage) putImage = nullptr;
  decltype(&XFlush) flush = nullptr;
  SDL_Window* sdlWindow = nullptr;
  Display* display = nullptr;
  Window window = 0;  // the one the checks below were made for
  GC gc = nullptr;
  int depth = 0;

  ~X() {
    if (gc != nullptr) freeGc(display, gc);
    if (library != nullptr) SDL_UnloadObject(library);
  }

  template <typename F>
  bool load(F& function, const char* name) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
  }

  bool loadAll() {
    library = SDL_LoadObject("libX11.so.6");
    return library != nullptr && load(createGc, "XCreateGC") && load(freeGc, "XFreeGC") &&
           load(getWindowAttributes, "XGetWindowAttributes") && load(initImage, "XInitImage") &&
           load(putImage, "XPutImage") && load(flush, "XFlush");
  }

  // The X window SDL draws into now, when its pixels are the surface's own layout (0x00RRGGBB in
  // 32 bits), so that they go to it as they are. SDL makes a new X window for some changes of
  // renderer: the checks are made again for each.
  bool windowFit() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
      return false;
    }
    if (info.info.x11.display == display && info.info.x11.window == window) return gc != nullptr;
    if (gc != nullptr) freeGc(display, gc);
    gc = nullptr;
    display = info.info.x11.display;
    window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (getWindowAttributes(display, window, &attributes) == 0 || attributes.visual == nullptr ||
        attributes.depth != 24 || attributes.visual->red_mask != 0xFF0000 ||
        attributes.visual->green_mask != 0x00FF00 || attributes.visual->blue_mask != 0x0000FF) {
      return false;
    }
    depth = attributes.depth;
    gc = createGc(display, window, 0, nullptr);
    return gc != nullptr;
  }
};

SurfaceSender::SurfaceSender(SDL_Window* window) {
  auto x = std::make_unique<X>();
  x->sdlWindow = window;
  // The window is looked at with the first change sent, not before the first picture.
  if (window != nullptr && x->loadAll()) x_ = std::move(x);
}

SurfaceSender::~SurfaceSender() = default;

bool SurfaceSender::send(const SDL_Surface& surface, const SDL_Rect* rects, int count) {
  if (!x_ || surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_RGB888 ||
      !x_->windowFit()) {
    return false;
  }
  XImage image{};
  image.width = surface.w;
  image.height = surface.h;
  image.format = ZPixmap;
  image.data = static_cast<char*>(surface.pixels);
  image.byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = x_->depth;
  image.bytes_per_line = surface.pitch;
  image.bits_per_pixel = 32;
  image.red_mask = 0xFF0000;
  image.green_mask = 0x00FF00;
  image.blue_mask = 0x0000FF;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > surface.w ||
        r.y + r.h > surface.h) {
      return false;  // never more than the surface holds
    }
  }
  if (x_->initImage(&image) == 0) return false;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    x_->putImage(x_->display, x_->window, x_->gc, &image, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }
  x_->flush(x_->display);
  return true;
}

#else

struct SurfaceSender::X {};

SurfaceSender::SurfaceSender(SDL_Window* window) {
  (void)window;
}

SurfaceSender::~SurfaceSender() = default;

bool SurfaceSender::send(const SDL_Surface& surface, const SDL_Rect* rects, int count) {
  (void)surface;
  (void)rects;
  (void)count;
  return false;
}

#endif

}  // namespace zod::platform
