#include "common/platform/sdl_picture.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace zod::platform {
namespace {

// True when the renderer draws with OpenGL emulated on the CPU (no graphics driver, a virtual
// X server): drawing into the window's surface then does the same work for a fraction of the
// time.
bool isEmulatedOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (name == nullptr) return false;
  for (const char* emulator : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(name, emulator) != nullptr) return true;
  }
  return false;
}

// A machine without a graphics device (no render node, no NVIDIA device) has no OpenGL but an
// emulated one. Asking it first would load the emulator's compiler and its threads (most of the
// game's memory) only to put them aside.
bool hasGraphicsDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// Up to this many pixels of the window (a cursor's cell, a sprite or two at a large size) are
// cheaper sent as they are than put in shared memory and waited for.
constexpr long kMostPixelsSent = 16 * 1024;

SDL_Rect sdlRect(const PixelRect& r) {
  return SDL_Rect{r.x, r.y, r.w, r.h};
}

// RGB888 is 0x00RRGGBB in a 32-bit word: the frame's own layout.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;

// Which of `from` pixels SDL's own scaling shows at each of `to`, along one side of the picture:
// a line of numbered pixels scaled as SDL scales the whole picture. Empty when SDL cannot say,
// or says a scaling that goes back.
std::vector<int> sdlScaling(int from, int to, bool across) {
  SDL_Surface* line =
      SDL_CreateRGBSurfaceWithFormat(0, across ? from : 1, across ? 1 : from, 32, kFrameFormat);
  SDL_Surface* scaled =
      SDL_CreateRGBSurfaceWithFormat(0, across ? to : 1, across ? 1 : to, 32, kFrameFormat);
  std::vector<int> map;
  auto at = [across](SDL_Surface* s, int i) {
    Uint8* row = static_cast<Uint8*>(s->pixels) + (across ? 0 : i * s->pitch);
    return reinterpret_cast<Uint32*>(row) + (across ? i : 0);
  };
  if (line != nullptr && scaled != nullptr) {
    for (int i = 0; i < from; ++i) *at(line, i) = static_cast<Uint32>(i);
    if (SDL_BlitScaled(line, nullptr, scaled, nullptr) == 0) {
      for (int i = 0; i < to; ++i) {
        const Uint32 source = *at(scaled, i) & 0xFFFFFFu;
        // A scaling that went back would be none this program can draw in parts.
        if (source >= static_cast<Uint32>(from) ||
            (!map.empty() && source < static_cast<Uint32>(map.back()))) {
          map.clear();
          break;
        }
        map.push_back(static_cast<int>(source));
      }
    }
  }
  SDL_FreeSurface(scaled);
  SDL_FreeSurface(line);
  return map;
}

}  // namespace

ScaleMap sdlScaleMap(int from_w, int from_h, int to_w, int to_h) {
  return ScaleMap{sdlScaling(from_w, to_w, true), sdlScaling(from_h, to_h, false)};
}

SdlPicture::~SdlPicture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

bool SdlPicture::open(SDL_Window* window, std::string& error) {
  window_ = window;
  // A renderer the player chose (SDL_RENDER_DRIVER) is kept whatever it is; "software" is the
  // window's surface drawn by SDL, as this draws it.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool software =
      chosen != nullptr ? SDL_strcasecmp(chosen, "software") == 0 : !hasGraphicsDevice();
  if (!software) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr && chosen == nullptr && isEmulatedOpenGl(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    software = renderer_ == nullptr;
  }
  if (software) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // A display of another pixel layout is left to SDL's software renderer to convert.
    if (surface == nullptr || surface->format->format != kFrameFormat) openRenderer();
  }
  if (renderer_ == nullptr && SDL_GetWindowSurface(window_) == nullptr) {
    error = SDL_GetError();
    return false;
  }
  if (renderer_ == nullptr) sender_.emplace(window_);
  return true;
}

bool SdlPicture::openRenderer() {
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  painted_ = nullptr;
  return renderer_ != nullptr;
}

DisplayTalk SdlPicture::show(const Frame& frame, const PixelRect& changed,
                             const PictureShape& shape, bool whole) {
  const std::vector<PixelRect> changes = takeChanges(shown_, frame, changed);
  if (!whole && changes.empty()) return DisplayTalk::Unread;
  if (!whole && renderer_ == nullptr) {
    if (const std::optional<DisplayTalk> talk = updateSurface(changes, shape)) return *talk;
  }
  repaint(shape);
  return DisplayTalk::MayHaveRead;
}

void SdlPicture::repaint(const PictureShape& shape) {
  if (renderer_ == nullptr && paintSurface(shape)) return;
  if (renderer_ == nullptr && !openRenderer()) return;
  if (!upload()) return;
  render(shape);
}

void SdlPicture::lostTextures() {
  texture_ = nullptr;  // gone with the device; the renderer still owns what is left of it
  textureWidth_ = textureHeight_ = 0;
}

// --- drawn into the window's surface ---------------------------------------------------------

bool SdlPicture::paintSurface(const PictureShape& shape) {
  painted_ = nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->format->format != kFrameFormat) return false;
  if (shown_.pixels.empty()) {
    SDL_FillRect(surface, nullptr, 0);
    return SDL_UpdateWindowSurface(window_) == 0;
  }
  const PixelRect dest =
      pictureArea(surface->w, surface->h, shape.integerScaling, shape.width, shape.height);
  if (dest.w != dest_.w || dest.h != dest_.h || shown_.width != mapWidth_ ||
      shown_.height != mapHeight_) {
    map_ = sdlScaleMap(shown_.width, shown_.height, dest.w, dest.h);
    mapWidth_ = shown_.width;
    mapHeight_ = shown_.height;
  }
  dest_ = dest;
  for (const PixelRect& bar : barsAround(surface->w, surface->h, dest)) {
    const SDL_Rect rect = sdlRect(bar);
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &rect, 0);
  }
  if (SDL_LockSurface(surface) != 0) return false;
  const PixelRect drawn = drawScaled(shown_, PixelRect{0, 0, shown_.width, shown_.height}, map_,
                                     dest_, surface->pixels, surface->pitch);
  SDL_UnlockSurface(surface);
  if (drawn.w != dest_.w || drawn.h != dest_.h) return false;  // SDL's scaling is not known
  if (SDL_UpdateWindowSurface(window_) != 0) return false;
  painted_ = surface;
  paintedWidth_ = surface->w;
  paintedHeight_ = surface->h;
  paintedShape_ = shape;
  return true;
}

std::optional<DisplayTalk> SdlPicture::updateSurface(const std::vector<PixelRect>& changes,
                                                     const PictureShape& shape) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (painted_ == nullptr || surface != painted_ || surface->w != paintedWidth_ ||
      surface->h != paintedHeight_ || !(shape == paintedShape_) || shown_.width != mapWidth_ ||
      shown_.height != mapHeight_) {
    return std::nullopt;
  }
  std::vector<SDL_Rect> rects;
  if (SDL_LockSurface(surface) != 0) return std::nullopt;
  for (const PixelRect& change : changes) {
    const PixelRect drawn =
        drawScaled(shown_, change, map_, dest_, surface->pixels, surface->pitch);
    if (drawn.w > 0 && drawn.h > 0) rects.push_back(sdlRect(drawn));
  }
  SDL_UnlockSurface(surface);
  if (rects.empty()) return DisplayTalk::Unread;
  long pixels = 0;
  for (const SDL_Rect& r : rects) pixels += static_cast<long>(r.w) * r.h;
  if (sender_ && pixels <= kMostPixelsSent) {
    const SurfaceSender::Sent sent =
        sender_->send(*surface, rects.data(), static_cast<int>(rects.size()));
    if (sent != SurfaceSender::Sent::Refused) {
      return sent == SurfaceSender::Sent::SentOnly ? DisplayTalk::Unread : DisplayTalk::MayHaveRead;
    }
  }
  if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) {
    return std::nullopt;
  }
  return DisplayTalk::MayHaveRead;
}

// --- drawn by a renderer ---------------------------------------------------------------------

bool SdlPicture::upload() {
  if (shown_.pixels.empty()) return true;
  if (texture_ == nullptr || textureWidth_ != shown_.width || textureHeight_ != shown_.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_STREAMING, shown_.width,
                                 shown_.height);
    if (texture_ == nullptr) return false;
    textureWidth_ = shown_.width;
    textureHeight_ = shown_.height;
  }
  return SDL_UpdateTexture(texture_, nullptr, shown_.pixels.data(),
                           shown_.width * static_cast<int>(sizeof(std::uint32_t))) == 0;
}

void SdlPicture::render(const PictureShape& shape) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  int w = 0;
  int h = 0;
  if (texture_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    SDL_RenderClear(renderer_);
  } else {
    const PixelRect area = pictureArea(w, h, shape.integerScaling, shape.width, shape.height);
    for (const PixelRect& bar : barsAround(w, h, area)) {
      const SDL_Rect rect = sdlRect(bar);
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &rect);
    }
    const SDL_Rect dest = sdlRect(area);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace zod::platform
