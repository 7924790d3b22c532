/*
 * Drives ItemReader with literal inputs and checks the values, the error texts and the end of the
 * input. Two tables feed parameterised tests: a case lists its input and the typed reads to make,
 * perform runs one read, and expected gives the wanted item as text. Reads must follow the order
 * of the input, since the reader keeps its position and, after a failure, its error. The last
 * tests cover a caller's range, the length limit and a round trip through ItemWriter.
 */
#include "common/files/item_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/item_writer.h"

namespace zod::files {
namespace {

// One step of a case: kind picks the reader call, and text or number holds the value it should
// give. In a read that is meant to fail only the kind counts, so those use T("") or I(0).
struct Read {
  enum Kind { Text, Int } kind;
  std::string text;
  double number = 0;
};
Read T(std::string s) {
  return {Read::Text, std::move(s)};
}
Read I(int n) {
  return {Read::Int, {}, static_cast<double>(n)};
}

// Performs one read; false with the reader's error when it fails.
bool perform(ItemReader& reader, const Read& read, std::string& got) {
  // Both kinds hand back their value as a string, so one comparison serves either. After a failed
  // integer read got keeps its former value.
  switch (read.kind) {
    case Read::Text:
      return reader.readText(got);
    case Read::Int: {
      std::int16_t v = 0;
      if (!reader.readInt(v)) return false;
      got = std::to_string(v);
      return true;
    }
  }
  return false;
}

std::string expected(const Read& read) {
  switch (read.kind) {
    case Read::Text:
      return read.text;
    case Read::Int:
      return std::to_string(static_cast<int>(read.number));
  }
  return {};
}

struct GoodCase {
  const char* name;
  std::string input;
  std::vector<Read> reads;
};

class ItemsRead : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ItemsRead, InOrderAndThenTheInputIsUsedUp) {
  ItemReader reader(GetParam().input, "f.dat");
  for (std::size_t i = 0; i < GetParam().reads.size(); ++i) {
    std::string got;
    ASSERT_TRUE(perform(reader, GetParam().reads[i], got)) << reader.error();
    EXPECT_EQ(got, expected(GetParam().reads[i])) << "item " << i + 1;
  }
  // Catches leftover items, which the loop would miss. In CtrlZEndsTheInput the reader must be at
  // its end although 7,8 follows the \x1a.
  EXPECT_TRUE(reader.atEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemsRead,
    ::testing::Values(
        GoodCase{"ResultsFirstLine",
                 "\"Salamis, 480 BC\",\"Athens\",\"Sparta\",120,45,0\r\n3\r\n",
                 {T("Salamis, 480 BC"), T("Athens"), T("Sparta"), I(120), I(45), I(0), I(3)}},
        GoodCase{"BlanksAroundNumbers", "  12 ,  -3,+4   \r\n\t7\r\n", {I(12), I(-3), I(4), I(7)}},
        GoodCase{"BlanksSeparateNumbers", "1 2  3,4\n", {I(1), I(2), I(3), I(4)}},
        GoodCase{"LfLineEnds", "\"a,b\",5\n6\n", {T("a,b"), I(5), I(6)}},
        GoodCase{"CrLfLineEnds", "\"a,b\",5\r\n6\r\n", {T("a,b"), I(5), I(6)}},
        GoodCase{"LoneCrLineEnds", "\"a,b\",5\r6\r", {T("a,b"), I(5), I(6)}},
        GoodCase{"UnquotedTextKeepsInnerBlanks",
                 "  Athens of old  ,Sparta\r\n",
                 {T("Athens of old"), T("Sparta")}},
        GoodCase{"QuotedTextKeepsItsBlanks", "\"  two  \" , x", {T("  two  "), T("x")}},
        GoodCase{"EmptyTexts", "\"\",,x\r\n\r\ny", {T(""), T(""), T("x"), T(""), T("y")}},
        GoodCase{"QuoteInsideUnquotedText", "it\"s,x", {T("it\"s"), T("x")}},
        GoodCase{
            "NumberForms", "1.5,-.25,2E3,1D-2, 7.,1e-999", {I(2), I(0), I(2000), I(0), I(7), I(0)}},
        GoodCase{"IntegersFromRealsRoundHalvesAway",
                 "2.5,-2.5,2.4,32767,-32768",
                 {I(3), I(-3), I(2), I(32767), I(-32768)}},
        GoodCase{"NumbersAsText", "120,-3", {T("120"), T("-3")}},
        GoodCase{"CtrlZEndsTheInput",
                 "5,6\r\n\x1a"
                 "7,8",
                 {I(5), I(6)}},
        GoodCase{"NoFinalLineEnd", "5", {I(5)}}),
    [](const ::testing::TestParamInfo<GoodCase>& param) { return std::string(param.param.name); });

struct BadCase {
  const char* name;
  std::string input;
  std::vector<Read> reads;  // the last one fails
  const char* error;
};

class ItemsRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(ItemsRefused, WithAnErrorNamingFileLineAndItem) {
  ItemReader reader(GetParam().input, "f.dat");
  const auto& reads = GetParam().reads;
  std::string got;
  for (std::size_t i = 0; i + 1 < reads.size(); ++i) {
    ASSERT_TRUE(perform(reader, reads[i], got)) << reader.error();
  }
  EXPECT_FALSE(perform(reader, reads.back(), got));
  EXPECT_EQ(reader.error(), GetParam().error);
  // Every later read fails the same way.
  EXPECT_FALSE(perform(reader, T(""), got));
  // The first error sticks: this text read still reports the line and item of the read that failed
  // before it.
  EXPECT_EQ(reader.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemsRefused,
    ::testing::Values(
        BadCase{"EmptyFile", "", {I(0)}, "f.dat: line 1, item 1: the file ends before this item"},
        BadCase{"PastTheEnd",
                "5\r\n\r\n",
                {I(5), T(""), T("")},
                "f.dat: line 3, item 3: the file ends before this item"},
        BadCase{"MissingItemsOfALine",
                "\"t\",1\r\n",
                {T("t"), I(1), I(0)},
                "f.dat: line 2, item 3: the file ends before this item"},
        BadCase{"TrailingLetters",
                "1,12abc",
                {I(1), I(0)},
                "f.dat: line 1, item 2: not a number: 12abc"},
        BadCase{"Letters", "abc", {I(0)}, "f.dat: line 1, item 1: not a number: abc"},
        BadCase{"QuotedNumber", "\"12\"", {I(0)}, "f.dat: line 1, item 1: not a number: \"12\""},
        BadCase{"BareSign", "-", {I(0)}, "f.dat: line 1, item 1: not a number: -"},
        BadCase{"EmptyNumber", "1,,2", {I(1), I(0)}, "f.dat: line 1, item 2: a number is missing"},
        BadCase{"EmptyLineAsNumber",
                "1\n\n2",
                {I(1), I(0)},
                "f.dat: line 2, item 2: a number is missing"},
        BadCase{"IntegerTooLarge",
                "32768",
                {I(0)},
                "f.dat: line 1, item 1: 32768 is outside -32768..32767"},
        BadCase{"IntegerTooSmall",
                "1\r\n2\r\n-32769",
                {I(1), I(2), I(0)},
                "f.dat: line 3, item 3: -32769 is outside -32768..32767"},
        BadCase{
            "HugeInteger", "1e10", {I(0)}, "f.dat: line 1, item 1: 1e10 is outside -32768..32767"},
        BadCase{
            "NumberBeyondDouble", "-1e999", {I(0)}, "f.dat: line 1, item 1: -1e999 is too large"},
        BadCase{"UnterminatedQuote",
                "\"Salamis\r\n\"x\"",
                {T("")},
                "f.dat: line 1, item 1: quoted text has no closing quote"},
        BadCase{"TextAfterTheQuote",
                "\"a\"b,c",
                {T("")},
                "f.dat: line 1, item 1: unexpected text after the closing quote"},
        BadCase{"OverlongItem",
                std::string(256, 'x'),
                {T("")},
                "f.dat: line 1, item 1: item is longer than 255 characters"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return std::string(param.param.name); });

TEST(ItemReader, CallersRangeIsCheckedAndNamed) {
  ItemReader reader("50,51", "scen1.dat");
  std::int16_t count = -1;
  // Both bounds are inclusive, so 50 passes and 51 fails. The name given here appears in brackets
  // after the item number.
  EXPECT_TRUE(reader.readInt(count, "coastPointCount", 0, 50));
  EXPECT_EQ(count, 50);
  EXPECT_FALSE(reader.readInt(count, "coastPointCount", 0, 50));
  EXPECT_EQ(count, 50) << "a refused item leaves the value alone";
  EXPECT_EQ(reader.error(), "scen1.dat: line 1, item 2 (coastPointCount): 51 is outside 0..50");
}

TEST(ItemReader, ItemOfTheLongestLengthIsRead) {
  // The quotes do not count towards the limit: the second item takes 257 characters of input but
  // holds 255.
  ItemReader reader(std::string(255, 'x') + ",\"" + std::string(255, 'y') + "\"", "f.dat");
  std::string a, b;
  EXPECT_TRUE(reader.readText(a));
  EXPECT_TRUE(reader.readText(b));
  EXPECT_EQ(a.size(), 255u);
  EXPECT_EQ(b, std::string(255, 'y'));
}

TEST(ItemWriter, WritesWhatTheReaderReadsBack) {
  ItemWriter w;
  w.text("Athens, \"the\" city");
  w.integer(-5);
  w.integer(120);
  w.endLine();
  w.text("two\r\nlines");
  w.endLine();
  w.integer(0);
  w.endLine();
  // The writer replaces characters that would break an item: an inner double quote becomes a
  // single one, and CR and LF become a blank each, hence two blanks between "two" and "lines". The
  // text read back therefore differs from the text passed in.
  EXPECT_EQ(w.contents(), "\"Athens, 'the' city\",-5,120\r\n\"two  lines\"\r\n0\r\n");
  ItemReader reader(w.contents(), "RESULTS.dat");
  std::string name, second;
  // c starts at 1 because the value expected is 0, so a read that stored nothing would show.
  std::int16_t a = 0, b = 0, c = 1;
  EXPECT_TRUE(reader.readText(name) && reader.readInt(a) && reader.readInt(b) &&
              reader.readText(second) && reader.readInt(c))
      << reader.error();
  EXPECT_EQ(name, "Athens, 'the' city");
  EXPECT_EQ(a, -5);
  EXPECT_EQ(b, 120);
  EXPECT_EQ(second, "two  lines");
  EXPECT_EQ(c, 0);
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace zod::files
