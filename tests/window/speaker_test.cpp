// The window's speaker, listened to sample by sample: pitch, timing, joins and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "common/platform/speaker_synth.h"

namespace zod::platform {
namespace {

constexpr int kRate = 44100;
constexpr double kFull = SpeakerSynth::kAmplitude * 32767.0;
constexpr std::int64_t kMs = 1000;

std::size_t sampleAt(std::int64_t t_us) {
  return static_cast<std::size_t>(static_cast<double>(t_us) * kRate / 1e6);
}

// Plays from 0 to end_us in device-sized buffers, each after the first placed by a clock that is
// off by jitter_us (alternately early and late), as a real callback's clock is, and that runs
// at pace times the rate of the device's samples.
std::vector<std::int16_t> listen(SpeakerSynth& speaker, std::int64_t end_us,
                                 std::int64_t jitter_us = 0, double pace = 1.0) {
  std::vector<std::int16_t> out(sampleAt(end_us));
  constexpr std::size_t kBuffer = 512;
  for (std::size_t at = 0, n = 0; at < out.size(); at += kBuffer, ++n) {
    const auto t = static_cast<std::int64_t>(static_cast<double>(at) * 1e6 / kRate * pace);
    const std::int64_t off = n == 0 ? 0 : n % 2 == 0 ? jitter_us : -jitter_us;
    speaker.fill(t + off, std::span(out).subspan(at, std::min(kBuffer, out.size() - at)));
  }
  return out;
}

double peak(const std::vector<std::int16_t>& s, std::int64_t from_us, std::int64_t to_us) {
  double p = 0;
  for (std::size_t i = sampleAt(from_us); i < sampleAt(to_us) && i < s.size(); ++i) {
    p = std::max(p, std::abs(static_cast<double>(s[i])));
  }
  return p;
}

// Times the wave rises through zero between the two times.
int risingEdges(const std::vector<std::int16_t>& s, std::int64_t from_us, std::int64_t to_us) {
  int edges = 0;
  for (std::size_t i = sampleAt(from_us) + 1; i < sampleAt(to_us) && i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) ++edges;
  }
  return edges;
}

int soundingSamples(const std::vector<std::int16_t>& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; }));
}

TEST(Speaker, SilentWithoutToneAndAtFrequencyZero) {
  SpeakerSynth idle(kRate);
  EXPECT_EQ(soundingSamples(listen(idle, 100 * kMs)), 0);
  SpeakerSynth pause(kRate);
  pause.schedule(0, 0, 80 * kMs);
  EXPECT_EQ(soundingSamples(listen(pause, 100 * kMs)), 0);
  // Above what the device can carry the speaker would be inaudible anyway.
  SpeakerSynth high(kRate);
  high.schedule(30000, 0, 80 * kMs);
  EXPECT_EQ(soundingSamples(listen(high, 100 * kMs)), 0);
}

class SpeakerPitch : public ::testing::TestWithParam<double> {};

TEST_P(SpeakerPitch, ToneSoundsAtItsPitchForItsSpan) {
  const double hz = GetParam();
  SpeakerSynth speaker(kRate);
  speaker.schedule(hz, 10 * kMs, 200 * kMs);
  const auto s = listen(speaker, 300 * kMs, 3 * kMs);
  EXPECT_EQ(peak(s, 0, 10 * kMs), 0) << "sound before the tone";
  EXPECT_NEAR(peak(s, 20 * kMs, 200 * kMs), kFull, kFull * 0.1);
  EXPECT_NEAR(risingEdges(s, 20 * kMs, 200 * kMs), hz * 0.18, 2);
  EXPECT_EQ(peak(s, 213 * kMs, 300 * kMs), 0) << "sound after the tone and its fade";
}

INSTANTIATE_TEST_SUITE_P(Pitches, SpeakerPitch, ::testing::Values(37.0, 440.0, 1000.0, 4000.0));

TEST(Speaker, BackToBackTonesJoinWithoutAClick) {
  SpeakerSynth speaker(kRate);
  // Short notes of two pitches, changing in every part of the wave's period.
  constexpr std::int64_t kNote_us = 7300;
  for (int i = 0; i < 20; ++i) speaker.schedule(i % 2 == 0 ? 500 : 700, i * kNote_us, kNote_us);
  const auto s = listen(speaker, 20 * kNote_us);
  const std::size_t from = sampleAt(3 * kMs);
  const std::size_t to = sampleAt(19 * kNote_us);
  // Each half wave lasts between the half periods of the two pitches: a restarted wave would
  // leave a short or a long one at a change.
  const int shortest = kRate / (2 * 700) - 2;
  const int longest = kRate / (2 * 500) + 2;
  std::size_t runStart = 0;
  for (std::size_t i = from; i < to; ++i) {
    if ((s[i] >= 0) == (s[i - 1] >= 0)) continue;
    if (runStart != 0) {
      const int run = static_cast<int>(i - runStart);
      EXPECT_GE(run, shortest) << "half wave ending at sample " << i;
      EXPECT_LE(run, longest) << "half wave ending at sample " << i;
    }
    runStart = i;
  }
  // The level never dips between notes: only the samples of an edge lie between the levels.
  for (std::size_t i = from; i < to; ++i) {
    const double level = std::abs(static_cast<double>(s[i]));
    if (level > 0.9 * kFull) continue;
    const bool nearEdge = (s[i] >= 0) != (s[i - 1] >= 0) || (s[i] >= 0) != (s[i + 1] >= 0);
    EXPECT_TRUE(nearEdge) << "level " << level << " at sample " << i;
  }
}

TEST(Speaker, SoundFadesInAndOut) {
  SpeakerSynth speaker(kRate);
  speaker.schedule(440, 50 * kMs, 100 * kMs);
  const auto s = listen(speaker, 200 * kMs);
  EXPECT_LT(peak(s, 50 * kMs, 50 * kMs + 500), 0.5 * kFull) << "starts at full level";
  EXPECT_NEAR(peak(s, 53 * kMs, 150 * kMs), kFull, kFull * 0.1);
  EXPECT_GT(peak(s, 150 * kMs, 150 * kMs + 500), 0.5 * kFull) << "stops dead";
  EXPECT_EQ(peak(s, 153 * kMs, 200 * kMs), 0);
}

TEST(Speaker, ToneStartedInThePastPlaysWhatIsLeft) {
  SpeakerSynth speaker(kRate);
  speaker.schedule(440, -100 * kMs, 150 * kMs);
  const auto s = listen(speaker, 100 * kMs);
  EXPECT_NEAR(peak(s, 3 * kMs, 50 * kMs), kFull, kFull * 0.1);
  EXPECT_EQ(peak(s, 53 * kMs, 100 * kMs), 0);
}

TEST(Speaker, LaterToneReplacesThePlanFromItsStart) {
  SpeakerSynth speaker(kRate);
  speaker.schedule(440, 0, 1000 * kMs);
  speaker.schedule(880, 300 * kMs, 500 * kMs);
  speaker.schedule(0, 100 * kMs, 100 * kMs);
  const auto s = listen(speaker, 500 * kMs);
  EXPECT_NEAR(peak(s, 3 * kMs, 100 * kMs), kFull, kFull * 0.1);
  EXPECT_EQ(peak(s, 103 * kMs, 500 * kMs), 0);
}

TEST(Speaker, KeepsItsOwnTimeThroughJitterAndJumpsWhenFarOff) {
  // A callback clock that wobbles by a few milliseconds changes nothing.
  SpeakerSynth steady(kRate);
  steady.schedule(440, 20 * kMs, 100 * kMs);
  SpeakerSynth wobbly(kRate);
  wobbly.schedule(440, 20 * kMs, 100 * kMs);
  EXPECT_EQ(listen(wobbly, 200 * kMs, 6 * kMs), listen(steady, 200 * kMs));
  // A device that runs 5% slow is kept in step: a tone starts near its time on the clock.
  SpeakerSynth slowDevice(kRate);
  slowDevice.schedule(440, 3000 * kMs, 100 * kMs);
  const auto s = listen(slowDevice, 3300 * kMs, 0, 1.05);
  const auto first = std::find_if(s.begin(), s.end(), [](std::int16_t v) { return v != 0; });
  ASSERT_NE(first, s.end());
  const double heard_us = static_cast<double>(first - s.begin()) * 1e6 / kRate * 1.05;
  EXPECT_NEAR(heard_us, 3000 * kMs, 20 * kMs);
  // After a long stall the generator follows the clock at once.
  SpeakerSynth stalled(kRate);
  std::vector<std::int16_t> buffer(441);
  stalled.fill(0, buffer);
  stalled.schedule(440, 5000 * kMs, 100 * kMs);
  for (int i = 0; i < 10; ++i) stalled.fill(5000 * kMs + i * 10 * kMs, buffer);
  EXPECT_GT(*std::max_element(buffer.begin(), buffer.end()), 0.9 * kFull);
}

// The two steps of every sample against the library's functions they stand for, over the whole
// range a wave reaches: every phase a wave passes through at a spread of pitches, and every
// level near each rounding boundary.
TEST(Speaker, ItsStepsAreTheLibrarysOwnResults) {
  std::mt19937_64 random(18);
  std::vector<double> phases{0.0,
                             0.5,
                             std::nextafter(0.5, 0.0),
                             std::nextafter(0.5, 1.0),
                             std::nextafter(1.0, 0.0),
                             std::nextafter(0.0, 1.0)};
  for (const double hz : {37.0, 80.0, 440.0, 554.4, 1000.0, 4000.0, 21999.0}) {
    double phase = 0;
    for (int i = 0; i < 100000; ++i, phase += hz / kRate) {
      if (phase >= 1.0) phase -= std::floor(phase);
      phases.push_back(phase);
    }
  }
  std::uniform_real_distribution<double> anyPhase(0.0, 1.0);
  for (int i = 0; i < 100000; ++i) phases.push_back(anyPhase(random));
  for (const double phase : phases) {
    ASSERT_EQ(halfPeriodOn(phase), std::fmod(phase + 0.5, 1.0)) << std::hexfloat << phase;
  }

  std::vector<double> levels;
  const int most = static_cast<int>(std::ceil(kFull));
  for (int n = -most; n <= most; ++n) {
    for (const double boundary : {n - 0.5, static_cast<double>(n), n + 0.5}) {
      double below = boundary;
      double above = boundary;
      for (int step = 0; step < 4; ++step) {
        levels.push_back(below);
        levels.push_back(above);
        below = std::nextafter(below, -1e9);
        above = std::nextafter(above, 1e9);
      }
    }
  }
  std::uniform_real_distribution<double> anyLevel(-kFull, kFull);
  for (int i = 0; i < 100000; ++i) levels.push_back(anyLevel(random));
  for (const double level : levels) {
    if (std::abs(level) > kFull) continue;
    ASSERT_EQ(roundedSample(level), std::lround(level)) << std::hexfloat << level;
  }
}

}  // namespace
}  // namespace zod::platform
