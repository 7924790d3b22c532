// The shape tool, run as the build runs it: ASCII art in, a ship-shape file out that the game's
// reader loads back into the same pixels; malformed art is refused with the line named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/display/ship_shapes.h"
#include "tests/battle/display/art_support.h"
#include "tests/support/test_support.h"

namespace zod::battle {
namespace {

namespace fs = std::filesystem;

// The tool is built beside the data it makes.
const fs::path kTool =
    fs::path(ZOD_BUILD_DATA_DIR).parent_path() / "tools" / "ships" / "make_ship_shapes";

// The status is what std::system returns. It need not be the tool's plain exit code, so the tests
// only ask whether it is 0.
struct ToolRun {
  int status = -1;
  std::string message;  // what the tool wrote to its error stream
  fs::path output;
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets a fresh directory, so an output file found there, or its absence, is the work of
// that test's run. The run method writes the source, starts the tool through the shell and
// collects its status, error text and output path.
class ShapeTool : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = fixtures::freshTestDir("zod_make_ship_shapes"); }

  ToolRun run(const std::string& source) {
    // The tool puts the source's name in its messages, so the expected faults below depend on this
    // name.
    const fs::path sourcePath = dir_ / "ships.txt";
    // The stream is a temporary: it is closed at the end of the statement, so the source is
    // complete on disk before the tool starts.
    std::ofstream(sourcePath, std::ios::binary) << source;
    ToolRun result;
    result.output = dir_ / "bireme.shp";
    const fs::path errors = dir_ / "errors.txt";
    // The quotes keep a path with spaces in one piece, and the error stream goes to a file that
    // can be read once the tool has ended.
    const std::string command = "'" + kTool.string() + "' '" + sourcePath.string() + "' '" +
                                result.output.string() + "' 2> '" + errors.string() + "'";
    result.status = std::system(command.c_str());
    result.message = readAll(errors);
    return result;
  }

  fs::path dir_;
};

// Every image one pixel of its fleet's colour, headers on lines 1, 3, 5, ... (Athens 1..6, then
// Sparta 1..6), each followed by its one row.
struct ArtBuilder {
  // Indexed directly by side 1..2 and heading 1..6, hence the sizes 3 and 7 with slot 0 unused.
  std::array<std::array<std::vector<std::string>, 7>, 3> rows;
  std::array<std::array<std::string, 7>, 3> header;
  std::string extra;

  ArtBuilder() {
    for (int side = kAthens; side <= kSparta; ++side) {
      for (int heading = 1; heading <= 6; ++heading) {
        header[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)] =
            std::string(side == kAthens ? "athens " : "sparta ") + std::to_string(heading);
        rows[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)] = {
            std::to_string(side)};
      }
    }
  }

  std::string text() const {
    std::string out;
    for (int side = kAthens; side <= kSparta; ++side) {
      for (int heading = 1; heading <= 6; ++heading) {
        const auto& head =
            header[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)];
        // An empty header leaves out its line only; the rows still follow and then belong to
        // whatever came before them.
        if (!head.empty()) out += head + "\n";
        for (const auto& row :
             rows[static_cast<std::size_t>(side)][static_cast<std::size_t>(heading)]) {
          out += row + "\n";
        }
      }
    }
    return out + extra;
  }
};

TEST_F(ShapeTool, WritesAFileTheGameLoadsBackIntoTheSamePixels) {
  ArtBuilder art;
  // The full 20 by 10 pixels for this heading, which makes it the image whose length the shorter
  // ones are padded to.
  art.rows[kAthens][1] = {"11111111111111111111", "1..................1", "....................",
                          "....................", "....................", "....................",
                          "....................", "....................", "....................",
                          "1..................1"};
  // A pixel of colour 2 in the high bits of a row's second byte makes a word above 32767.
  art.rows[kSparta][2] = {"....2.....", "2222222222"};
  art.rows[kAthens][3] = {"# a comment between rows is skipped", "1.", ".1"};
  // The art also starts with a comment and a blank line, which the tool must pass over.
  const ToolRun result = run("# ships\n\n" + art.text());
  ASSERT_EQ(result.status, 0) << result.message;

  const std::string text = readAll(result.output);
  // At two bits a pixel, the fifth pixel opens the row's second byte. Colour 2 there makes that
  // byte 0x80; with the first byte 0 the word is 0x8000, which reads as -32768 when signed.
  EXPECT_NE(text.find("-32768"), std::string::npos) << "words above 32767 are written signed";
  ShipShapes shapes;
  std::string error;
  ASSERT_TRUE(loadShipShapes(result.output.string(), shapes, error)) << error;
  PixelRows rows;
  ASSERT_TRUE(decodeImage(shapes.image[kAthens][1], rows));
  EXPECT_EQ(rows, fromArt(art.rows[kAthens][1]));
  ASSERT_TRUE(decodeImage(shapes.image[kSparta][2], rows));
  EXPECT_EQ(rows, fromArt(art.rows[kSparta][2]));
  ASSERT_TRUE(decodeImage(shapes.image[kAthens][3], rows));
  // The comment line between the rows is gone, so two rows remain of the three strings given.
  EXPECT_EQ(rows, fromArt({"1.", ".1"}));
  // The one-pixel Sparta image for heading 1 is padded to the length of Athens' 20 by 10.
  EXPECT_EQ(shapes.image[kSparta][1].size(), 27U);
  EXPECT_EQ(shapes.image[kAthens][1].size(), 27U);
  // The padding must not show up as pixels: the image still decodes to its single one.
  ASSERT_TRUE(decodeImage(shapes.image[kSparta][1], rows));
  EXPECT_EQ(rows, fromArt({"2"}));
}

// Each case spoils otherwise good art in one way, so the message can come only from that fault.
struct BadArt {
  const char* name;
  std::function<void(ArtBuilder&)> spoil;
  const char* fault;  // must appear in the tool's message
};

// GoogleTest finds this by its name and parameter types and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const BadArt& bad, std::ostream* out) {
  *out << bad.name;
}

// ShapeTool is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class MalformedArt : public ShapeTool, public ::testing::WithParamInterface<BadArt> {};

TEST_P(MalformedArt, IsRefusedNamingTheLine) {
  ArtBuilder art;
  GetParam().spoil(art);
  const ToolRun result = run(art.text());
  EXPECT_NE(result.status, 0);
  // A part of the message is enough, as the tool may write more around it.
  EXPECT_NE(result.message.find(GetParam().fault), std::string::npos) << result.message;
  EXPECT_FALSE(fs::exists(result.output)) << "a refused source leaves no output";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedArt,
    ::testing::Values(
        BadArt{"UnknownFleet", [](ArtBuilder& a) { a.header[kAthens][2] = "carthage 2"; },
               "ships.txt:3: expected a header such as \"athens 1\""},
        BadArt{"UnknownHeading", [](ArtBuilder& a) { a.header[kSparta][1] = "sparta 7"; },
               "ships.txt:13: expected a header"},
        BadArt{"NotAPixel", [](ArtBuilder& a) { a.rows[kAthens][1] = {"1x"}; },
               "ships.txt:2: 'x' is not a pixel"},
        BadArt{"RaggedRows",
               [](ArtBuilder& a) {
                 a.rows[kAthens][2] = {"11", "1"};
               },
               "ships.txt:5: row of 1 pixels in an image whose first row has 2"},
        BadArt{"OtherFleetsColour", [](ArtBuilder& a) { a.rows[kSparta][4] = {"1"}; },
               "ships.txt:20: Sparta is drawn in colour 2, not 1"},
        BadArt{"SecondImage", [](ArtBuilder& a) { a.extra = "athens 5\n1\n"; },
               "ships.txt:25: a second image for athens 5 (the first is on line 9)"},
        BadArt{"RowBeforeAnyHeader", [](ArtBuilder& a) { a.header[kAthens][1] = ""; },
               "ships.txt:1: a row of pixels before the first header"},
        BadArt{"MissingImage",
               [](ArtBuilder& a) {
                 // Header and row must both go. With the header alone removed, the row would count
                 // as a second one of Sparta 5.
                 a.header[kSparta][6] = "";
                 a.rows[kSparta][6] = {};
               },
               "ships.txt: no image for Sparta heading 6"},
        BadArt{"ImageWithoutRows", [](ArtBuilder& a) { a.rows[kSparta][3] = {}; },
               "ships.txt:17: the image for Sparta heading 3 has no rows"},
        BadArt{"WiderThanItsHeading",
               [](ArtBuilder& a) { a.rows[kAthens][4] = {std::string(21, '1')}; },
               "ships.txt:7: the image is 21 pixels wide, wider than the 20 of its heading"},
        BadArt{"HigherThanItsHeading",
               [](ArtBuilder& a) { a.rows[kSparta][5] = std::vector<std::string>(21, "2"); },
               "ships.txt:21: the image is 21 pixels high"}),
    [](const ::testing::TestParamInfo<BadArt>& testCase) {
      return std::string(testCase.param.name);
    });

TEST_F(ShapeTool, MissingSourceIsNamed) {
  ToolRun result;
  const fs::path errors = dir_ / "errors.txt";
  // The command is put together here because run would first write a source file. Nothing creates
  // none.txt in the fresh directory, so the tool finds no source to open.
  const std::string command = "'" + kTool.string() + "' '" + (dir_ / "none.txt").string() + "' '" +
                              (dir_ / "out.shp").string() + "' 2> '" + errors.string() + "'";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_NE(readAll(errors).find("none.txt: cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace zod::battle
