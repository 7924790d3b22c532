#pragma once
// The game's picture in the SDL window: scaled to fit with black bars around it. Where there is no
// graphics device to draw with, the picture is drawn by the program into the window's own
// surface, and a new picture redraws only the parts that changed; a graphics device gets the
// whole picture each time, as it draws it for nothing.

#include <optional>
#include <string>

#include "common/platform/frame_changes.h"
#include "common/platform/nearest_scaler.h"
#include "common/platform/platform.h"
#include "common/platform/sdl_surface_send.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace zod::platform {

// The shape the picture is shown at, and whether only its whole multiples are taken.
struct PictureShape {
  int width = 320;
  int height = 240;
  bool integerScaling = false;
  bool operator==(const PictureShape&) const = default;
};

// The pixels SDL's own scaling (its software renderer's) shows when it scales a picture of
// from_w x from_h to to_w x to_h, read from SDL itself, so that a picture drawn by this program
// is the one SDL would have drawn. A side SDL cannot tell is left empty.
ScaleMap sdlScaleMap(int from_w, int from_h, int to_w, int to_h);

// What showing a picture did to the window's connection to the display.
enum class DisplayTalk {
  Unread,       // nothing of what the display has said was read: it is where it was before
  MayHaveRead,  // the connection may have been read: what came is not looked at yet
};

class SdlPicture {
 public:
  SdlPicture() = default;
  ~SdlPicture();
  SdlPicture(const SdlPicture&) = delete;
  SdlPicture& operator=(const SdlPicture&) = delete;

  // Chooses how to draw into the window; false with a message when it cannot draw at all.
  bool open(SDL_Window* window, std::string& error);
  // Shows frame, redrawing only what changed since the last one where it can, looking for the
  // changes only within `changed`; whole redraws it all in any case.
  DisplayTalk show(const Frame& frame, const PixelRect& changed, const PictureShape& shape,
                   bool whole);
  // Draws everything again: after a resize, an uncovering or a change of shape. Black until the
  // first frame.
  void repaint(const PictureShape& shape);
  // The graphics device lost its textures: the next repaint builds them again.
  void lostTextures();

 private:
  bool openRenderer();
  bool paintSurface(const PictureShape& shape);
  // Draws the changes into the window's surface and sends them; nullopt when it cannot, for a
  // repaint to do it.
  std::optional<DisplayTalk> updateSurface(const std::vector<PixelRect>& changes,
                                           const PictureShape& shape);
  bool upload();
  void render(const PictureShape& shape);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // none when drawing into the window's surface
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  Frame shown_;
  // What the window's surface holds when it was last drawn whole; changes are drawn into it only
  // while it is still that surface, at that size, with the picture at that shape and size.
  SDL_Surface* painted_ = nullptr;
  std::optional<SurfaceSender> sender_;  // small changes go to the display through it
  int paintedWidth_ = 0;
  int paintedHeight_ = 0;
  PictureShape paintedShape_;
  PixelRect dest_;
  ScaleMap map_;
  int mapWidth_ = 0;  // the picture's size the map scales
  int mapHeight_ = 0;
};

}  // namespace zod::platform
