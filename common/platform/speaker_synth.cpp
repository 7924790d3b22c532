#include "common/platform/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

double halfPeriodOn(double phase) {
  // A sum of 1 or more is below 2, so taking 1 off it is exact: fmod's own result.
  const double on = phase + 0.5;
  return on >= 1.0 ? on - 1.0 : on;
}

std::int16_t roundedSample(double level) {
  // Truncated, then a step away from zero where the part cut off is a half or more; the part is
  // exact, as a double's fraction needs no more bits than the double has.
  const auto whole = static_cast<long>(level);
  const double part = level - static_cast<double>(whole);
  const long away = part >= 0.5 ? 1 : part <= -0.5 ? -1 : 0;
  return static_cast<std::int16_t>(whole + away);
}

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
  // The state in locals through the loop (stores to the samples would otherwise make the
  // compiler keep it in memory), and the tone in front as plain numbers, looked at again only
  // when it ends.
  constexpr double kNever = std::numeric_limits<double>::infinity();
  double clock = clock_us_;
  double phase = phase_;
  double gain = gain_;
  double pitch = frequency_hz_;
  double dt = pitch / sampleRate_;
  double starts = kNever;
  double ends = kNever;
  double toneHz = 0;
  auto lookAtFront = [&] {
    if (tones_.empty()) {
      starts = ends = kNever;
      toneHz = 0;
      return;
    }
    const Tone& front = tones_.front();
    starts = static_cast<double>(front.start_us);
    ends = static_cast<double>(front.end_us);
    toneHz = front.frequency_hz;
  };
  lookAtFront();
  for (std::int16_t& sample : out) {
    const double t = clock;
    clock += microsPerSample_;
    if (ends <= t) {
      while (!tones_.empty() && static_cast<double>(tones_.front().end_us) <= t) tones_.pop_front();
      lookAtFront();
    }
    const double wanted = starts <= t ? toneHz : 0.0;
    // The wave runs on through a change of pitch, so a new tone joins the last without a click.
    if (wanted > 0 && wanted != pitch) {
      pitch = wanted;
      dt = pitch / sampleRate_;
    }
    gain = wanted > 0 ? std::min(1.0, gain + rampStep_) : std::max(0.0, gain - rampStep_);
    if (gain <= 0) {
      sample = 0;
      continue;
    }
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += stepCorrection(phase, dt);
    value -= stepCorrection(halfPeriodOn(phase), dt);
    phase += dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    sample = roundedSample(std::clamp(value * gain, -1.0, 1.0) * scale);
  }
  clock_us_ = clock;
  phase_ = phase;
  gain_ = gain;
  frequency_hz_ = pitch;
}

}  // namespace zod::platform
