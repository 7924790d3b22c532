#pragma once
// Sending parts of the window's surface to an X display without waiting for its answer. SDL's
// own update waits for the display after every change, which wakes the program a second time for
// each blink of the cursor; a small change goes out here as plain image data instead, which the
// display copies as it reads it, so that nothing need come back. Sending reads nothing from the
// display unless it has to: a wait on the connection afterwards still sees all that comes.
// Kept apart from the rest of the backend: the X headers it needs define names of their own.

#include <memory>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace zod::platform {

class SurfaceSender {
 public:
  // With the first send, finds the window's X connection and the X library's functions; without
  // them (not on X, or a window this cannot feed) every send is refused.
  explicit SurfaceSender(SDL_Window* window);
  ~SurfaceSender();
  SurfaceSender(const SurfaceSender&) = delete;
  SurfaceSender& operator=(const SurfaceSender&) = delete;

  enum class Sent {
    Refused,      // nothing sent: SDL's update is to do it
    SentAndRead,  // sent; the connection was read meanwhile, and what came is not looked at yet
    SentOnly,     // sent, and nothing read: what the display has said is where it was before
  };

  // Sends these parts of `surface`, the window's own, to the window, where it can.
  Sent send(const SDL_Surface& surface, const SDL_Rect* rects, int count);

 private:
  struct X;
  std::unique_ptr<X> x_;
};

}  // namespace zod::platform
