#pragma once
// The window's icon: the game's own icon art, made into pixels when the game is built
// (tools/make_icon), so that launchers and task bars show it for the running game.

#include <cstdint>

namespace zod::platform {

extern const int kWindowIconWidth;
extern const int kWindowIconHeight;
// kWindowIconWidth * kWindowIconHeight pixels as 0xAARRGGBB, row by row from the top.
extern const std::uint32_t kWindowIconPixels[];

}  // namespace zod::platform
