#pragma once
// Music strings of the PC's BASIC turned into speaker tones.

#include <string_view>
#include <vector>

namespace zod::console {

inline constexpr double kTicksPerSecond = 18.2;
inline constexpr double kSilentFrequency = 32000.0;  // this and above sound nothing

struct Tone {
  double frequency = 0;  // Hz; 0 or >= kSilentFrequency is silence
  double ticks = 0;      // duration in clock ticks of 1/18.2 s
  bool operator==(const Tone&) const = default;
};

enum class Articulation { Normal, Staccato, Legato };

// What persists between music strings: tempo, length, octave and articulation.
struct MusicState {
  int tempo = 120;
  int length = 4;
  int octave = 4;
  Articulation articulation = Articulation::Normal;
};

// Appends the tones of one music string; returns 0 or the BASIC error number on a malformed string
// (the tones before the fault are kept).
int parseMusic(std::string_view music, MusicState& state, std::vector<Tone>& out);

}  // namespace zod::console
