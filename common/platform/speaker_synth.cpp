#include "common/platform/speaker_synth.h"

#include <algorithm>
#include <cmath>

namespace zod::platform {
namespace {

constexpr std::size_t kMaxTones = 4096;  // a runaway schedule cannot grow without bound

// Smooths a step of the wave over one sample on either side, so that a tone does not alias
// into a buzz (the polynomial band-limited step).
double stepCorrection(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      microsPerSample_(1e6 / sampleRate_),
      rampStep_(microsPerSample_ / kRampMicros) {}

void SpeakerSynth::schedule(double frequency_hz, std::int64_t start_us, std::int64_t duration_us) {
  if (duration_us <= 0) return;
  // A later tone replaces whatever was planned from its start on.
  while (!tones_.empty() && tones_.back().start_us >= start_us) tones_.pop_back();
  if (!tones_.empty() && tones_.back().end_us > start_us) tones_.back().end_us = start_us;
  if (tones_.size() >= kMaxTones) tones_.pop_front();
  // Pitches the device cannot carry are silent, as they are inaudible on the speaker too.
  const bool audible = frequency_hz > 0 && frequency_hz < sampleRate_ / 2;
  tones_.push_back(Tone{audible ? frequency_hz : 0.0, start_us, start_us + duration_us});
}

void SpeakerSynth::fill(std::int64_t target_us, std::span<std::int16_t> out) {
  const double target = static_cast<double>(target_us);
  const double drift = target - clock_us_;
  if (!started_ || std::abs(drift) > kResyncMicros) {
    clock_us_ = target;
  } else if (std::abs(drift) > kDriftMicros) {
    clock_us_ += drift / 8;  // a few milliseconds at a time: heard as nothing
  }
  started_ = true;
  const double scale = kAmplitude * 32767.0;
  for (std::int16_t& sample : out) {
    const double t = clock_us_;
    clock_us_ += microsPerSample_;
    while (!tones_.empty() && static_cast<double>(tones_.front().end_us) <= t) tones_.pop_front();
    double wanted = 0;
    if (!tones_.empty() && static_cast<double>(tones_.front().start_us) <= t) {
      wanted = tones_.front().frequency_hz;
    }
    // The wave runs on through a change of pitch, so a new tone joins the last without a click.
    if (wanted > 0) frequency_hz_ = wanted;
    gain_ = wanted > 0 ? std::min(1.0, gain_ + rampStep_) : std::max(0.0, gain_ - rampStep_);
    if (gain_ <= 0) {
      sample = 0;
      continue;
    }
    const double dt = frequency_hz_ / sampleRate_;
    double value = phase_ < 0.5 ? 1.0 : -1.0;
    value += stepCorrection(phase_, dt);
    value -= stepCorrection(std::fmod(phase_ + 0.5, 1.0), dt);
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    sample = static_cast<std::int16_t>(std::lround(std::clamp(value * gain_, -1.0, 1.0) * scale));
  }
}

}  // namespace zod::platform
