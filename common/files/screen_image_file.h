#pragma once
// Screen images (*.bld): a text screen saved as character and attribute pairs, in the PC BASIC
// memory-image layout:
//   byte 0      0xFD
//   bytes 1-2   segment of the text screen, 0xB800, little-endian (not checked)
//   bytes 3-4   offset, 0 (not checked)
//   bytes 5-6   length N of the data, little-endian
//   bytes 7..   N bytes: character, attribute, character, attribute ... row by row
// A 40 x 25 screen is 2000 bytes, an 80 x 25 screen 4000. Bytes past 4000 are ignored.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zod::files {

inline constexpr std::size_t kScreenImageHeader = 7;
inline constexpr std::size_t kScreenImageMaxData = 4000;

struct ScreenImageRead {
  std::vector<std::uint8_t> bytes;  // what can be shown (empty when nothing can)
  std::string error;                // empty when the file was whole
};

// Reads a screen image. A missing or garbled file gives no bytes and an error naming the file; a
// file shorter than its header says gives what it holds and an error saying so.
ScreenImageRead readScreenImage(const std::filesystem::path& path);

// The file form of a screen image, for the tools that build them.
std::vector<std::uint8_t> encodeScreenImage(const std::vector<std::uint8_t>& data);

}  // namespace zod::files
