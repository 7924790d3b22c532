#include "common/console/render.h"

#include <array>
#include <cstring>

#include "common/console/font.h"

namespace zod::console {
namespace {

void renderGraphics(const ScreenState& screen, platform::Frame& frame) {
  std::uint32_t colours[4];
  for (int value = 0; value < 4; ++value) {
    colours[value] = cgaColour(graphicsColourIndex(screen, value));
  }
  // The four pixels of every byte value in this frame's colours, so that a byte of the screen
  // becomes its four frame pixels in one copy.
  std::array<std::array<std::uint32_t, kPixelsPerByte>, 256> quads;
  for (std::size_t byte = 0; byte < quads.size(); ++byte) {
    for (std::size_t i = 0; i < quads[byte].size(); ++i) {
      quads[byte][i] = colours[(byte >> (2 * (3 - i))) & 3];
    }
  }
  std::uint32_t* out = frame.pixels.data();
  for (const std::uint8_t byte : screen.pixels) {
    std::memcpy(out, quads[byte].data(), sizeof(quads[byte]));
    out += kPixelsPerByte;
  }
}

void renderText(const ScreenState& screen, platform::Frame& frame) {
  const auto& font = font8x8();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < screen.columns; ++column) {
      const std::size_t at = static_cast<std::size_t>((row * screen.columns + column) * 2);
      const std::uint8_t code = screen.textMemory[at];
      const std::uint8_t attribute = screen.textMemory[at + 1];
      // With blinking on, the top bit makes the character blink (shown steady here) and the
      // background has eight colours; with it off, the top bit brightens the background.
      const int background = screen.blinkEnabled ? (attribute >> 4) & 7 : (attribute >> 4) & 15;
      const std::uint32_t ink = cgaColour(attribute & 15);
      const std::uint32_t paper = cgaColour(background);
      const Glyph& glyph = font[code];
      for (int y = 0; y < kCellSize; ++y) {
        std::uint32_t* out =
            frame.pixels.data() +
            static_cast<std::size_t>((row * kCellSize + y) * frame.width + column * kCellSize);
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        for (int x = 0; x < kCellSize; ++x) out[x] = (bits & (0x80 >> x)) != 0 ? ink : paper;
      }
    }
  }
}

// A character's UTF-8 spelling, at most three bytes for code page 437.
constexpr int kMaxSpellingBytes = 3;

struct Utf8Spelling {
  std::array<char, kMaxSpellingBytes> bytes{};
  std::uint8_t size = 0;
};

Utf8Spelling utf8Spelling(char32_t c) {
  Utf8Spelling s;
  auto put = [&s](unsigned byte) { s.bytes[s.size++] = static_cast<char>(byte); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return s;
}

// Every code's spelling, worked out once.
const std::array<Utf8Spelling, 256>& utf8Spellings() {
  static const std::array<Utf8Spelling, 256> table = [] {
    std::array<Utf8Spelling, 256> spellings;
    for (std::size_t code = 0; code < spellings.size(); ++code) {
      spellings[code] = utf8Spelling(cp437ToUnicode(static_cast<std::uint8_t>(code)));
    }
    return spellings;
  }();
  return table;
}

}  // namespace

void renderFrame(const ScreenState& screen, platform::Frame& frame) {
  const bool wide = screen.mode == ScreenMode::Text && screen.columns == 80;
  frame.width = wide ? 640 : kGraphicsWidth;
  frame.height = kGraphicsHeight;
  // Every pixel is drawn below, so a frame used again keeps its memory and is not cleared first.
  frame.pixels.resize(static_cast<std::size_t>(frame.width * frame.height));
  if (screen.mode == ScreenMode::Graphics) {
    renderGraphics(screen, frame);
  } else {
    renderText(screen, frame);
  }
}

namespace {

int dumpColumns(const ScreenState& screen) {
  return screen.mode == ScreenMode::Graphics ? 40 : screen.columns;
}

// Row `row` (0 to 24) of the dump without its line end, at `out`; returns where it ends. Each
// character's spelling is copied whole and the end moved by its own length.
char* spellRow(const ScreenState& screen, int row, int columns, char* out) {
  const bool graphics = screen.mode == ScreenMode::Graphics;
  const auto& spellings = utf8Spellings();
  for (int column = 0; column < columns; ++column) {
    const std::size_t cell = static_cast<std::size_t>(row * columns + column);
    const std::uint8_t code = graphics ? screen.graphicsChars[cell] : screen.textMemory[cell * 2];
    const Utf8Spelling& spelling = spellings[code];
    std::memcpy(out, spelling.bytes.data(), spelling.bytes.size());
    out += spelling.size;
  }
  return out;
}

}  // namespace

std::string textDump(const ScreenState& screen) {
  const int columns = dumpColumns(screen);
  // Room for the widest screen with every character at its longest.
  std::array<char, kTextRows*(kMaxTextColumns * kMaxSpellingBytes + 1)> text;
  char* out = text.data();
  for (int row = 0; row < kTextRows; ++row) {
    out = spellRow(screen, row, columns, out);
    *out++ = '\n';
  }
  return std::string(text.data(), out);
}

std::string textDumpRow(const ScreenState& screen, int row) {
  if (row < 1 || row > kTextRows) return {};
  std::array<char, kMaxTextColumns * kMaxSpellingBytes> text;
  return std::string(text.data(), spellRow(screen, row - 1, dumpColumns(screen), text.data()));
}

}  // namespace zod::console
