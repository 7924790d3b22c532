#pragma once
// The ship sprites of the tactical map: the ship-shape file that holds the twelve images (one per
// side and heading), the size table that decides whether a sprite fits on the screen, and the
// pixel-grid form in which the shape tool draws the images before encoding them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/graphics.h"

namespace zod::battle {

inline constexpr int kAthens = 1;
inline constexpr int kSparta = 2;

// By heading 1..6; element 0 is unused.
inline constexpr std::array<std::int16_t, 7> kSpriteWidth{0, 20, 10, 10, 20, 10, 10};
inline constexpr std::array<std::int16_t, 7> kSpriteHeight{0, 10, 20, 20, 10, 20, 20};
// The largest word count n(h) the file may give: an image has n(h) + 1 words.
inline constexpr std::array<int, 7> kMaxLastWordIndex{0, 54, 64, 64, 54, 64, 64};

struct ShipShapes {
  // image[side][heading]: side 1 Athens, 2 Sparta; heading 1..6; index 0 unused.
  std::array<std::array<console::CapturedImage, 7>, 3> image{};
  std::array<std::int16_t, 7> spriteWidth{};
  std::array<std::int16_t, 7> spriteHeight{};
};

// The shapes of the file last read, by its bytes: the battles of one process mostly read the
// same file, and reading it is what is left of loading it again.
struct ShipShapeCache {
  bool filled = false;
  std::string text;
  ShipShapes shapes;
};

// Reads the ship-shape file at path; false with the file and the fault named in error. With a
// cache, a file of the same bytes as the last one read is not parsed again.
bool loadShipShapes(const std::string& path, ShipShapes& out, std::string& error,
                    ShipShapeCache* cache = nullptr);

// The same from the file's text; fileName only names the file in messages. out is left
// unchanged on failure.
bool parseShipShapes(std::string_view text, std::string_view fileName, ShipShapes& out,
                     std::string& error);

// An image as pixel values 0..3, rows top to bottom, every row of the same width.
using PixelRows = std::vector<std::vector<std::uint8_t>>;

// The number of words the captured form of a width x height image takes.
int capturedWordCount(int width, int height);

// The captured form of the pixel rows (which must all be as wide as the first).
console::CapturedImage encodeImage(const PixelRows& rows);

// The pixels of a captured image; false when its header is empty, odd or longer than its words.
bool decodeImage(const console::CapturedImage& image, PixelRows& rows);

// What is wrong with an image for the given heading (1..6), or an empty string when it fits:
// its header must fit the size table and its words, and any words past the pixels must be 0.
std::string checkShipImage(const console::CapturedImage& image, int heading);

// "Athens" or "Sparta", for messages.
std::string_view fleetName(int side);

}  // namespace zod::battle
