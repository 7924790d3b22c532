#pragma once
// Music strings of the PC's BASIC turned into speaker tones. Octaves run 0 to 6 from C to B; A of
// octave 2 is 440 Hz, so middle C is C of octave 2. "L n" makes a note 1/n of a whole note and
// "T n" plays n quarter notes a minute.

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

// Appends the tones of one music string, read as BASIC's PLAY reads it: a note sounds 7/8 of its
// length (normal), 3/4 (staccato) or all of it (legato), and the silent rest is a tone of frequency
// 0 of its own. Returns 0, 22 (missing operand) for an empty string, or 5 (illegal function call)
// at the first malformed or out-of-range command; the tones and state changes before it are kept.
// Variables ("X", "=name;") are not supported and give 5; so does a note longer than 65535 ticks.
int parseMusic(std::string_view music, MusicState& state, std::vector<Tone>& out);

}  // namespace zod::console
