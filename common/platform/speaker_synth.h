#pragma once
// The PC speaker of the window backend as a sound generator: a square wave that follows a
// schedule of tones on the platform's clock. It knows nothing of SDL, so that the audio
// callback can feed it and tests can listen to it sample by sample.

#include <cstdint>
#include <deque>
#include <span>

namespace zod::platform {

// The two steps of every sample, in the library's own results without its calls (which were
// most of the speaker's time): for a phase in 0..1, fmod(phase + 0.5, 1.0); for a level at most
// a sample's full scale either way, std::lround(level), halves rounded away from zero.
double halfPeriodOn(double phase);
std::int16_t roundedSample(double level);

class SpeakerSynth {
 public:
  explicit SpeakerSynth(int sampleRate);

  // Sounds frequency_hz (0 = silence) from start_us for duration_us. A tone that starts before
  // the end of tones already scheduled replaces them from its start.
  void schedule(double frequency_hz, std::int64_t start_us, std::int64_t duration_us);
  // Fills out with the next samples. target_us is where the platform's clock places the first of
  // them; the generator keeps its own steady time and only jumps to target_us when the two
  // drift apart (a stalled device, a late first call).
  void fill(std::int64_t target_us, std::span<std::int16_t> out);

  // How far the two clocks may differ (the callback's own jitter) before the generator is
  // drawn back, and how far before it jumps.
  static constexpr double kDriftMicros = 10000;
  static constexpr double kResyncMicros = 100000;
  // Loudness of the square wave, of full scale.
  static constexpr double kAmplitude = 0.2;
  // Length of the fade in and out at the edges of a sound.
  static constexpr double kRampMicros = 2000;

 private:
  struct Tone {
    double frequency_hz;
    std::int64_t start_us;
    std::int64_t end_us;
  };

  double sampleRate_;
  double microsPerSample_;
  double rampStep_;  // gain change per sample
  std::deque<Tone> tones_;
  bool started_ = false;
  double clock_us_ = 0;      // time of the next sample
  double phase_ = 0;         // position in the wave's period, 0..1
  double frequency_hz_ = 0;  // the pitch sounding, kept while fading out
  double gain_ = 0;
};

}  // namespace zod::platform
