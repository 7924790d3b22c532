/*
 * Gives the display tests a battle with block sprites on the graphics screen, and the checks they
 * share. Since each sprite is filled with its side's number, counting the pixels of a value tells
 * how much of that fleet is showing. The other helpers run a display up to its key wait, look at
 * the key events and compare a text dump of the screen with a stored one.
 */
#include "tests/battle/display/display_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/console/render.h"

namespace zod::battle::testing {
namespace {

// Headings run from 1 to 6, so index 0 of the size and image tables is left alone. The blocks go
// through encodeImage, which puts them in the form the drawing code reads.
void giveBlockSprites(ShipShapes& shapes) {
  for (int side = kAthens; side <= kSparta; ++side) {
    for (int heading = 1; heading <= 6; ++heading) {
      const auto h = static_cast<std::size_t>(heading);
      shapes.spriteWidth[h] = kSpriteWidth[h];
      shapes.spriteHeight[h] = kSpriteHeight[h];
      const PixelRows rows(static_cast<std::size_t>(kSpriteHeight[h]),
                           std::vector<std::uint8_t>(static_cast<std::size_t>(kSpriteWidth[h]),
                                                     static_cast<std::uint8_t>(side)));
      shapes.image[static_cast<std::size_t>(side)][h] = encodeImage(rows);
    }
  }
}

}  // namespace

// GameFolder must stay the first base: bases are built in the order of their declaration, and
// HeadlessBattle is already given dir_.
BlockSpriteBattle::BlockSpriteBattle(const char* tokens, record::BattleRecord record)
    : GameFolder("display"), HeadlessBattle(tokens, std::move(record), dir_, 7) {
  giveBlockSprites(battle.shapes);
  con.keyLabelsOff();
  con.graphicsScreen();
}

void runToKeyWait(const std::function<void()>& action) {
  EXPECT_TRUE(fixtures::ranOutOfKeys(action)) << "expected to stop at a key wait";
}

std::vector<std::uint8_t> pixelValues(const console::ScreenState& screen) {
  std::vector<std::uint8_t> values;
  values.reserve(static_cast<std::size_t>(console::kGraphicsWidth * console::kGraphicsHeight));
  for (int y = 0; y < console::kGraphicsHeight; ++y) {
    for (int x = 0; x < console::kGraphicsWidth; ++x) {
      values.push_back(static_cast<std::uint8_t>(console::pixelAt(screen, x, y)));
    }
  }
  return values;
}

int countPixels(const console::ScreenState& screen, int value) {
  int n = 0;
  for (const std::uint8_t p : pixelValues(screen)) n += p == value ? 1 : 0;
  return n;
}

void expectAllEventsEnabled(const console::Console& con) {
  for (int event = 1; event <= console::kKeyEventCount; ++event) {
    EXPECT_EQ(con.keyEvent(event), console::KeyEventState::Enabled) << "event " << event;
  }
}

void expectGoldenDump(const console::ScreenState& screen, const std::string& name) {
  const std::string path = std::string(ZOD_TEST_DATA_DIR) + "/golden/" + name + ".txt";
  const std::string got = console::textDump(screen);
  // With the variable set, the file is rewritten and nothing is compared, so such a run passes
  // whatever the screen shows.
  if (std::getenv("ZOD_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << got;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  // ASSERT leaves only this helper; the calling test carries on with its next check.
  ASSERT_TRUE(in) << "no golden file " << path;
  std::ostringstream want;
  want << in.rdbuf();
  EXPECT_EQ(got, want.str()) << "the screen now reads:\n" << got;
}

}  // namespace zod::battle::testing
