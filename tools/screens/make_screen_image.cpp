// make_screen_image SOURCE.txt OUTPUT.bld
//
// Builds a shipped screen image from its readable source. The source is a 40 x 25 text screen in
// UTF-8 (box drawing and the other code page 437 characters as themselves) and a colour layer of
// legend keys, each key naming a foreground and a background:
//
//   colour K FOREGROUND BACKGROUND   foreground 0..15, background 0..7, number or name
//   default K                        the key for blanks and for what a colour row leaves out
//   screen ... 25 rows ... end       at most 40 characters a row, short rows end in blanks
//   colours ... 25 rows ... end      at most 40 keys a row
//
// Blank lines and # comments may stand outside the blocks. Backgrounds 8..15 are refused because
// the game shows its screen images with blinking on. data/screens/README.md has the whole format.
// A malformed source gives a message naming its line (and column) and no output file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/files/screen_image_file.h"
#include "tools/screens/screen_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_screen_image SOURCE.txt OUTPUT.bld\n");
    return 2;
  }
  const std::filesystem::path source = argv[1];
  const std::filesystem::path output = argv[2];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open\n", source.string().c_str());
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const zod::files::ScreenSource parsed = zod::files::parseScreenSource(text);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", source.string().c_str(), parsed.error.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes = zod::files::encodeScreenImage(parsed.cells);
  // Written beside the target and renamed, so a failed run never leaves half an image behind.
  const std::filesystem::path partial = output.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot write\n", partial.string().c_str());
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot write: %s\n", output.string().c_str(),
                 error.message().c_str());
    return 1;
  }
  return 0;
}
