// Music strings into tones, checked against hand-worked values and against PC-BASIC's own PLAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/console/music.h"
#include "common/platform/headless_platform.h"
#include "tests/support/test_support.h"

namespace zod::console {
namespace {

constexpr double kHz = 1e-3;
constexpr double kTick = 1e-6;

struct Parsed {
  int error = 0;
  std::vector<Tone> tones;
};

Parsed parse(std::string_view music, MusicState state = {}) {
  Parsed p;
  p.error = parseMusic(music, state, p.tones);
  return p;
}

double totalTicks(const std::vector<Tone>& tones) {
  double sum = 0;
  for (const Tone& t : tones) sum += t.ticks;
  return sum;
}

// Names the case by its music string, with unprintable characters written as hex escapes.
void printMusic(std::string_view music, std::ostream* os) {
  *os << '"';
  for (const char c : music) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      *os << c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      *os << hex;
    }
  }
  *os << '"';
}

// Every table of cases below is named by its music strings.
template <typename Case>
requires requires(const Case& c) {
  std::string_view(c.music);
}
void PrintTo(const Case& c, std::ostream* os) {
  printMusic(c.music, os);
}

// --- pitch ---------------------------------------------------------------------------------

struct PitchCase {
  const char* music;
  double hz;  // of the first tone
};

class Pitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitch, FirstToneHasTheNotesFrequency) {
  const Parsed p = parse(GetParam().music);
  ASSERT_EQ(p.error, 0);
  ASSERT_FALSE(p.tones.empty());
  EXPECT_NEAR(p.tones[0].frequency, GetParam().hz, kHz);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, Pitch,
    ::testing::Values(
        // A of octave 2 is 440 Hz: middle C is C of octave 2, and the default octave 4 is high.
        PitchCase{"o2a", 440.0}, PitchCase{"o3a", 880.0}, PitchCase{"o2c", 261.626},
        PitchCase{"c", 1046.502}, PitchCase{"d", 1174.659}, PitchCase{"e", 1318.510},
        PitchCase{"f", 1396.913}, PitchCase{"g", 1567.982}, PitchCase{"a", 1760.0},
        PitchCase{"b", 1975.533}, PitchCase{"C", 1046.502},
        // sharps by # or +, flats by -, all within the octave
        PitchCase{"c#", 1108.731}, PitchCase{"c+", 1108.731}, PitchCase{"d-", 1108.731},
        PitchCase{"f#", 1479.978}, PitchCase{"g-", 1479.978}, PitchCase{"a#", 1864.655},
        PitchCase{"b-", 1864.655}, PitchCase{"a - ", 1661.219},
        // the ends of the range, and the clamping of < and >
        PitchCase{"o0c", 65.406}, PitchCase{"o6b", 7902.133}, PitchCase{"o0<c", 65.406},
        PitchCase{"o6>c", 4186.009}, PitchCase{">c", 2093.005}, PitchCase{"<c", 523.251},
        PitchCase{"o+1c", 130.813},
        // notes by number: 1 is C of octave 0, 34 is A of octave 2
        PitchCase{"n1", 65.406}, PitchCase{"n34", 440.0}, PitchCase{"n84", 7902.133},
        PitchCase{"n0", 0.0}));

// --- durations -----------------------------------------------------------------------------

struct LengthCase {
  const char* music;
  double ticks;  // sounding part plus silent rest of the whole string
};

class Length : public ::testing::TestWithParam<LengthCase> {};

TEST_P(Length, StringLastsItsWholeLength) {
  const Parsed p = parse(GetParam().music);
  ASSERT_EQ(p.error, 0);
  EXPECT_NEAR(totalTicks(p.tones), GetParam().ticks, kTick);
}

INSTANTIATE_TEST_SUITE_P(LengthsDotsTempo, Length,
                         ::testing::Values(
                             // tempo 120, quarter notes: 0.5 s of 18.2 ticks
                             LengthCase{"c", 9.1}, LengthCase{"c4", 9.1}, LengthCase{"c8", 4.55},
                             LengthCase{"c1", 36.4}, LengthCase{"c64", 0.56875},
                             LengthCase{"c0", 9.1}, LengthCase{"l2c", 18.2},
                             LengthCase{"l2c0", 18.2}, LengthCase{"l2c8", 4.55},
                             // each dot half as long again, on top of the last
                             LengthCase{"c.", 13.65}, LengthCase{"c..", 20.475},
                             LengthCase{"c8. .", 10.2375}, LengthCase{"c0.", 13.65},
                             // blanks may split a number
                             LengthCase{"c1 6", 2.275}, LengthCase{"t2 40c", 4.55},
                             LengthCase{"t60c", 18.2}, LengthCase{"t240c", 4.55},
                             LengthCase{"t32c", 34.125}, LengthCase{"n34.", 13.65},
                             // pauses: P needs a length, P0 is nothing
                             LengthCase{"p4", 9.1}, LengthCase{"p8.", 6.825}, LengthCase{"p0", 0.0},
                             LengthCase{"l8p4", 9.1}, LengthCase{"n0", 9.1}, LengthCase{"   ", 0.0},
                             LengthCase{";c;", 9.1}));

// --- articulation --------------------------------------------------------------------------

struct SplitCase {
  const char* music;
  std::vector<Tone> tones;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, NoteSoundsThenFallsSilent) {
  const Parsed p = parse(GetParam().music);
  ASSERT_EQ(p.tones.size(), GetParam().tones.size());
  for (std::size_t i = 0; i < p.tones.size(); ++i) {
    EXPECT_NEAR(p.tones[i].frequency, GetParam().tones[i].frequency, kHz) << "tone " << i;
    EXPECT_NEAR(p.tones[i].ticks, GetParam().tones[i].ticks, kTick) << "tone " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Articulation, Split,
                         ::testing::Values(SplitCase{"o2a", {{440, 7.9625}, {0, 1.1375}}},
                                           SplitCase{"mn o2a", {{440, 7.9625}, {0, 1.1375}}},
                                           SplitCase{"ms o2a", {{440, 6.825}, {0, 2.275}}},
                                           SplitCase{"m s o2a", {{440, 6.825}, {0, 2.275}}},
                                           SplitCase{"ml o2a", {{440, 9.1}}},
                                           // pauses are never split, whatever the articulation
                                           SplitCase{"ms p4 n0", {{0, 9.1}, {0, 9.1}}},
                                           // MF and MB change nothing here
                                           SplitCase{"mf mb o2a", {{440, 7.9625}, {0, 1.1375}}}));

TEST(MusicState, PersistsBetweenStrings) {
  MusicState state;
  std::vector<Tone> tones;
  ASSERT_EQ(parseMusic("t60 l2 ms o2", state, tones), 0);
  EXPECT_TRUE(tones.empty());
  ASSERT_EQ(parseMusic("a", state, tones), 0);
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(tones[0].frequency, 440.0, kHz);
  EXPECT_NEAR(tones[0].ticks, 27.3, kTick);
  EXPECT_NEAR(tones[1].ticks, 9.1, kTick);
  EXPECT_EQ(state.tempo, 60);
  EXPECT_EQ(state.length, 2);
  EXPECT_EQ(state.octave, 2);
  EXPECT_EQ(state.articulation, Articulation::Staccato);
}

TEST(MusicState, ChangesBeforeAFaultStay) {
  MusicState state;
  std::vector<Tone> tones;
  EXPECT_EQ(parseMusic("t200 o1 o9 t60", state, tones), kIllegalFunctionCall);
  EXPECT_EQ(state.tempo, 200);
  EXPECT_EQ(state.octave, 1);
}

// --- malformed strings ---------------------------------------------------------------------

struct FaultCase {
  const char* music;
  int error;
  std::size_t tonesBefore;
};

class Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Fault, GivesTheErrorAndKeepsTheTonesBefore) {
  const Parsed p = parse(GetParam().music);
  EXPECT_EQ(p.error, GetParam().error);
  EXPECT_EQ(p.tones.size(), GetParam().tonesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, Fault,
    ::testing::Values(
        FaultCase{"", 22, 0},  // an empty string is a missing operand, as in BASIC
        // notes BASIC does not have
        FaultCase{"e#", 5, 0}, FaultCase{"b+", 5, 0}, FaultCase{"c-", 5, 0}, FaultCase{"f-", 5, 0},
        FaultCase{"c65", 5, 0}, FaultCase{"c-1", 5, 0},
        // arguments out of range or missing
        FaultCase{"o7", 5, 0}, FaultCase{"o-1", 5, 0}, FaultCase{"o", 5, 0},
        FaultCase{"o- 1", 5, 0}, FaultCase{"l0", 5, 0}, FaultCase{"l65", 5, 0},
        FaultCase{"t31", 5, 0}, FaultCase{"t256", 5, 0}, FaultCase{"n85", 5, 0},
        FaultCase{"n-1", 5, 0}, FaultCase{"o99999999999999999999999999999999", 5, 0},
        // pauses
        FaultCase{"p", 5, 0}, FaultCase{"p0.", 5, 0}, FaultCase{"p#4", 5, 0},
        // commands
        FaultCase{"m", 5, 0}, FaultCase{"mx", 5, 0}, FaultCase{"v10", 5, 0}, FaultCase{"z", 5, 0},
        FaultCase{"c\tc", 5, 2}, FaultCase{"c,d", 5, 2}, FaultCase{"c d o9 e", 5, 4},
        FaultCase{"ml c d q", 5, 2},
        // variables need BASIC's variables, which this console does not have
        FaultCase{"xa$;", 5, 0}, FaultCase{"t=a;", 5, 0}, FaultCase{"c x", 5, 2},
        // an absurdly long note: 15 dots at the slowest whole note is the most there is
        FaultCase{"t32 c1...............", 0, 2}, FaultCase{"t32 c1................", 5, 0},
        FaultCase{"p1................................................................", 5, 0}));

TEST(Malformed, EveryShortStringEndsCleanly) {
  // Every string of up to three characters from the music alphabet and a few strangers: the parse
  // ends with 0, 5 or 22, and never makes more than two tones a character.
  const std::string alphabet = "abcgpnolmt<>#+-.0 9;sxv=\x01\xff";
  std::vector<std::string> strings{""};
  for (int len = 0; len < 3; ++len) {
    const std::size_t n = strings.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (strings[i].size() != static_cast<std::size_t>(len)) continue;
      for (char c : alphabet) strings.push_back(strings[i] + c);
    }
  }
  for (const std::string& s : strings) {
    const Parsed p = parse(s);
    EXPECT_TRUE(p.error == 0 || p.error == 5 || (s.empty() && p.error == 22)) << s;
    EXPECT_LE(p.tones.size(), 2 * s.size()) << s;
    for (const Tone& t : p.tones) EXPECT_TRUE(t.ticks >= 0 && std::isfinite(t.ticks)) << s;
  }
}

// --- against PC-BASIC ----------------------------------------------------------------------

// A run of cases from the golden file: the first from the default state, the rest continuing.
struct GoldenCase {
  std::string music;
  int error = 0;
  std::vector<Tone> tones;
};
struct GoldenRun {
  std::vector<GoldenCase> cases;
};

std::vector<GoldenRun> loadGoldens() {
  std::vector<GoldenRun> runs;
  std::ifstream in(std::string(ZOD_TEST_DATA_DIR) + "/golden/music_tunes.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("case ", 0) != 0) continue;
    std::istringstream head(line.substr(5));
    std::string mode;
    GoldenCase c;
    head >> mode >> c.error;
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open) break;
    c.music = line.substr(open + 1, close - open - 1);
    while (std::getline(in, line) && line != "end") {
      Tone t;
      std::istringstream(line) >> t.frequency >> t.ticks;
      c.tones.push_back(t);
    }
    if (mode == "fresh" || runs.empty()) runs.emplace_back();
    runs.back().cases.push_back(std::move(c));
  }
  return runs;
}

const std::vector<GoldenRun>& goldens() {
  static const std::vector<GoldenRun> runs = loadGoldens();
  return runs;
}

TEST(PcBasicGoldens, FileHoldsTheGameTunes) {
  std::vector<std::string> found;
  for (const GoldenRun& run : goldens()) {
    for (const GoldenCase& c : run.cases) found.push_back(c.music);
  }
  for (const char* tune :
       {"l8t200  o2 g16o3c2 o2ce16  g5o3c16e2", "o1 t240 l8 f8.f16 a4.   a#8 o2c2 o1c4c8 o0a8 o1e2",
        "o2l16f.ge.efed", "l32o1 fg.e.g. gfga16b "}) {
    EXPECT_NE(std::find(found.begin(), found.end(), tune), found.end()) << tune;
  }
}

void PrintTo(const GoldenRun& run, std::ostream* os) {
  printMusic(run.cases.empty() ? "" : run.cases.front().music, os);
}

class PcBasic : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(PcBasic, SameTonesAndErrors) {
  MusicState state;
  for (const GoldenCase& c : GetParam().cases) {
    SCOPED_TRACE("music \"" + c.music + "\"");
    std::vector<Tone> tones;
    EXPECT_EQ(parseMusic(c.music, state, tones), c.error);
    ASSERT_EQ(tones.size(), c.tones.size());
    for (std::size_t i = 0; i < tones.size(); ++i) {
      EXPECT_NEAR(tones[i].frequency, c.tones[i].frequency, 1e-6) << "tone " << i;
      EXPECT_NEAR(tones[i].ticks, c.tones[i].ticks, kTick) << "tone " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Goldens, PcBasic, ::testing::ValuesIn(goldens()));

// --- through the console -------------------------------------------------------------------

struct LoggedTone {
  double start = 0, frequency = 0, ticks = 0;
};

std::vector<LoggedTone> readSoundLog(const std::string& path) {
  std::vector<LoggedTone> out;
  std::ifstream in(path);
  LoggedTone t;
  while (in >> t.start >> t.frequency >> t.ticks) out.push_back(t);
  return out;
}

TEST(ConsolePlay, ReturnsWhenTheLastNoteHasSoundedAndLogsEveryTone) {
  const std::string log = (fixtures::freshTestDir("zod_music") / "sound.log").string();
  {
    platform::HeadlessPlatform platform;
    ConsoleOptions options;
    options.soundLogPath = log;
    Console console(platform, options);
    EXPECT_EQ(console.play("o2 a ml b8 mn p8"), 0);
    // 9.1 + 4.55 + 4.55 ticks: play waits for the pause at the end too
    EXPECT_NEAR(console.nowTicks(), 18.2, 1e-3);
    // the octave and articulation carry over into the next string
    EXPECT_EQ(console.play("c o9"), kIllegalFunctionCall);
    EXPECT_NEAR(console.nowTicks(), 27.3, 1e-3);
  }
  const std::vector<LoggedTone> got = readSoundLog(log);
  const std::vector<LoggedTone> want = {{0, 440, 7.9625},       {7.9625, 0, 1.1375},
                                        {9.1, 493.88, 4.55},    {13.65, 0, 4.55},
                                        {18.2, 261.63, 7.9625}, {26.1625, 0, 1.1375}};
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].start, want[i].start, 2e-3) << "line " << i;
    EXPECT_NEAR(got[i].frequency, want[i].frequency, 1e-2) << "line " << i;
    EXPECT_NEAR(got[i].ticks, want[i].ticks, 2e-3) << "line " << i;
  }
}

}  // namespace
}  // namespace zod::console
