#include "common/console/music.h"

#include <cmath>
#include <optional>

#include "common/console/graphics.h"

namespace zod::console {
namespace {

constexpr int kMissingOperand = 22;
// Numbers stop growing here: far past every range check, so a long run of digits fails cleanly.
constexpr int kNumberCap = 1000000;
// The longest tone BASIC's SOUND statement accepts; a longer note (a run of dots) is refused.
constexpr double kMaxToneTicks = 65535;
constexpr int kHighestOctave = 6;
constexpr int kNoteCount = 84;  // seven octaves, C of octave 0 to B of octave 6

int toUpper(int c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

// Note number 0 is C of octave 0; number 33, A of octave 2, is 440 Hz.
double noteFrequency(int note) {
  return 440.0 * std::pow(2.0, (note - 33.0) / 12.0);
}

// Semitone of a note letter above C with its accidental (0 none, +1 sharp, -1 flat), or nothing
// where BASIC has no such note (E#, B#, C-, F-).
std::optional<int> semitone(int letter, int accidental) {
  static constexpr int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const int natural = kNatural[letter - 'A'];
  if (accidental > 0 && (letter == 'E' || letter == 'B')) return std::nullopt;
  if (accidental < 0 && (letter == 'C' || letter == 'F')) return std::nullopt;
  return natural + accidental;
}

// The music string as BASIC's PLAY reads it: only the blank is skipped, and it is skipped before
// every character, even between the digits of a number.
class Reader {
 public:
  static constexpr int kEnd = -1;
  explicit Reader(std::string_view text) : text_(text) {}

  int peek() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return peekRaw();
  }
  int peekRaw() const {
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEnd;
  }
  int take() {
    const int c = peek();
    if (c != kEnd) ++pos_;
    return c;
  }
  bool takeIf(char wanted) {
    if (peek() != static_cast<unsigned char>(wanted)) return false;
    ++pos_;
    return true;
  }
  // Digits from here on, blanks between them allowed; nothing if no digit follows.
  std::optional<int> digits() {
    if (!isDigit(peek())) return std::nullopt;
    int value = 0;
    while (isDigit(peek())) {
      const int digit = take() - '0';
      value = value >= kNumberCap / 10 ? kNumberCap : value * 10 + digit;
    }
    return value;
  }
  // The argument of a command: an optional sign directly followed by digits. The "=variable;"
  // form needs BASIC's variables, which the game never uses, so it is refused.
  std::optional<int> number() {
    int sign = 1;
    const int c = peek();
    if (c == '+' || c == '-') {
      sign = c == '-' ? -1 : 1;
      ++pos_;
      if (!isDigit(peekRaw())) return std::nullopt;
    }
    const std::optional<int> value = digits();
    if (!value) return std::nullopt;
    return sign * *value;
  }
  // Each dot makes the note half as long again.
  double dots(double wholeNotes, bool& any) {
    any = false;
    while (takeIf('.')) {
      wholeNotes *= 1.5;
      any = true;
    }
    return wholeNotes;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

double soundingPart(Articulation a) {
  switch (a) {
    case Articulation::Staccato:
      return 3.0 / 4.0;
    case Articulation::Legato:
      return 1.0;
    case Articulation::Normal:
      break;
  }
  return 7.0 / 8.0;
}

class Player {
 public:
  Player(MusicState& state, std::vector<Tone>& out) : state_(state), out_(out) {}

  // A note lasting so many whole notes at the current tempo: its sounding part, then the silent
  // rest of it unless legato. Frequency 0 is a pause, which sounds for its whole length.
  bool emit(double frequency, double wholeNotes) {
    const double seconds = wholeNotes * (240.0 / state_.tempo);
    if (!(seconds * kTicksPerSecond <= kMaxToneTicks)) return false;
    const double fill = frequency == 0 ? 1.0 : soundingPart(state_.articulation);
    out_.push_back({frequency, fill * seconds * kTicksPerSecond});
    if (fill != 1.0) out_.push_back({0.0, (1.0 - fill) * seconds * kTicksPerSecond});
    return true;
  }

  // One command starting with character c; false on a malformed or out-of-range command.
  bool command(int c, Reader& in) {
    switch (c) {
      case ';':
        return true;
      case 'O': {
        const std::optional<int> octave = in.number();
        if (!octave || *octave < 0 || *octave > kHighestOctave) return false;
        state_.octave = *octave;
        return true;
      }
      case '>':
        if (state_.octave < kHighestOctave) ++state_.octave;
        return true;
      case '<':
        if (state_.octave > 0) --state_.octave;
        return true;
      case 'L': {
        const std::optional<int> length = in.number();
        if (!length || *length < 1 || *length > 64) return false;
        state_.length = *length;
        return true;
      }
      case 'T': {
        const std::optional<int> tempo = in.number();
        if (!tempo || *tempo < 32 || *tempo > 255) return false;
        state_.tempo = *tempo;
        return true;
      }
      case 'M':
        return articulation(toUpper(in.take()));
      case 'N':
        return noteByNumber(in);
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G':
      case 'P':
        return letter(c, in);
      default:
        // Includes "X" (a substring from a variable) and "V" (volume, not on the PC's speaker).
        return false;
    }
  }

 private:
  bool articulation(int c) {
    switch (c) {
      case 'N':
        state_.articulation = Articulation::Normal;
        return true;
      case 'L':
        state_.articulation = Articulation::Legato;
        return true;
      case 'S':
        state_.articulation = Articulation::Staccato;
        return true;
      case 'F':  // foreground and background music: a music string here always plays to its end
      case 'B':
        return true;
      default:
        return false;
    }
  }

  bool noteByNumber(Reader& in) {
    const std::optional<int> note = in.number();
    if (!note || *note < 0 || *note > kNoteCount) return false;
    bool dotted = false;
    const double wholeNotes = in.dots(1.0 / state_.length, dotted);
    return emit(*note == 0 ? 0.0 : noteFrequency(*note - 1), wholeNotes);
  }

  // A note letter or P, with its accidental, its own length (0: the current length) and dots.
  bool letter(int c, Reader& in) {
    int accidental = 0;
    if (in.takeIf('#') || in.takeIf('+')) {
      accidental = 1;
    } else if (in.takeIf('-')) {
      accidental = -1;
    }
    // Only plain digits here: no sign, no variable.
    const std::optional<int> length = in.digits();
    if (length && *length > 64) return false;
    double wholeNotes = length && *length > 0 ? 1.0 / *length : 1.0 / state_.length;
    bool dotted = false;
    wholeNotes = in.dots(wholeNotes, dotted);
    if (c == 'P') {
      // A pause needs its length; P0 is no pause at all, and a dotted P0 is an error.
      if (accidental != 0 || !length || (*length == 0 && dotted)) return false;
      return *length == 0 || emit(0.0, wholeNotes);
    }
    const std::optional<int> step = semitone(c, accidental);
    if (!step) return false;
    return emit(noteFrequency(state_.octave * 12 + *step), wholeNotes);
  }

  MusicState& state_;
  std::vector<Tone>& out_;
};

}  // namespace

int parseMusic(std::string_view music, MusicState& state, std::vector<Tone>& out) {
  if (music.empty()) return kMissingOperand;
  Reader in(music);
  Player player(state, out);
  for (int c = in.take(); c != Reader::kEnd; c = in.take()) {
    if (!player.command(toUpper(c), in)) return kIllegalFunctionCall;
  }
  return 0;
}

}  // namespace zod::console
