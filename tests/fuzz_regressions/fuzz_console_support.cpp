// The fuzz entries of the console's little languages: key scripts, music strings and turtle
// strings, each of which comes from files or from the programs' own tables.

#include <cmath>
#include <string>
#include <vector>

#include "common/console/graphics.h"
#include "common/console/key_script.h"
#include "common/console/music.h"
#include "common/console/screen.h"
#include "tests/fuzz_regressions/fuzz_entry.h"

namespace zod::fuzz {
namespace {

// The input's lines, each run in turn on the same state, as a program runs its strings.
std::vector<std::string_view> lines(std::string_view text) {
  // Empty lines are kept: "a\n\nb" gives "a", "" and "b", and an empty input gives one empty line.
  // That is how consumeMusic comes to try the empty string. The views point into text and are
  // valid only as long as its bytes.
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// Returns the first problem found, or an empty string. The isfinite tests are needed beside the
// comparisons because NaN < 0 is false.
std::string checkKeys(const std::vector<console::ScriptedKey>& keys) {
  for (const console::ScriptedKey& key : keys) {
    // Only "close" (the window closed) stands for no key at all.
    if ((key.key.empty() && !key.closesWindow) || key.token.empty()) {
      return "a scripted key is empty";
    }
    // Every wait and moment is a finite time that will come.
    if (!std::isfinite(key.waitTicksBefore) || key.waitTicksBefore < 0 ||
        !std::isfinite(key.notBeforeTick) || key.notBeforeTick < 0) {
      return "the wait before '" + key.token + "' is " + std::to_string(key.waitTicksBefore);
    }
  }
  return {};
}

// Compares exactly, without a tolerance, since a refused string must not move the pen at all. Only
// the fields listed here are looked at.
bool samePen(const console::Pen& a, const console::Pen& b) {
  return a.x == b.x && a.y == b.y && a.colour == b.colour && a.scale == b.scale &&
         a.angle == b.angle;
}

}  // namespace

// Parses the same text twice, with comments refused and allowed, and checks each accepted result
// by itself before comparing the two.
std::string consumeKeyScript(Bytes bytes) {
  const std::string_view text = asText(bytes);
  std::vector<console::ScriptedKey> plain;
  std::vector<console::ScriptedKey> commented;
  std::string plainError;
  std::string commentedError;
  const bool plainOk = console::parseKeyTokens(text, false, plain, plainError);
  const bool commentedOk = console::parseKeyTokens(text, true, commented, commentedError);
  if (!plainOk && plainError.empty()) return "a refused script has no error";
  if (!commentedOk && commentedError.empty()) return "a refused script has no error";
  if (plainOk) {
    if (std::string problem = checkKeys(plain); !problem.empty()) return problem;
  }
  if (commentedOk) {
    if (std::string problem = checkKeys(commented); !problem.empty()) return problem;
  }
  // Without a '#' comments change nothing.
  if (text.find('#') == std::string_view::npos) {
    // Holds for refused scripts too: both parses must then give the same error and equally many
    // keys. The equal sizes also keep commented[i] in range in the loop below.
    if (plainOk != commentedOk || plainError != commentedError ||
        plain.size() != commented.size()) {
      return "comments allowed changed a script that has none";
    }
    for (std::size_t i = 0; i < plain.size(); ++i) {
      if (plain[i].key != commented[i].key || plain[i].token != commented[i].token) {
        return "comments allowed changed a script that has none";
      }
    }
  }
  return {};
}

// State and tones carry over from line to line, so a later string starts with the tempo, length
// and octave that earlier ones left.
std::string consumeMusic(Bytes bytes) {
  console::MusicState state;
  std::vector<console::Tone> tones;
  for (std::string_view music : lines(asText(bytes))) {
    const std::size_t before = tones.size();
    const int result = console::parseMusic(music, state, tones);
    if (result != 0 && result != 5 && result != 22)
      return "unknown result " + std::to_string(result);
    // Checks both directions: an empty string must give 22, and no other string may.
    if (music.empty() != (result == 22)) return "only an empty string lacks its operand";
    // A command makes at most a note and its silent rest.
    if (tones.size() - before > 2 * music.size()) return "more tones than the string can hold";
    // Starts at before, as the tones of earlier lines were checked in their own turn.
    for (std::size_t i = before; i < tones.size(); ++i) {
      const console::Tone& t = tones[i];
      if (!std::isfinite(t.frequency) || t.frequency < 0) return "a tone has no real frequency";
      if (!std::isfinite(t.ticks) || t.ticks < 0 || t.ticks > 65535)
        return "a tone's ticks are wrong";
    }
    // Reached after refused strings as well, so a failed parse must also leave the state within
    // these ranges.
    if (state.tempo < 32 || state.tempo > 255 || state.length < 1 || state.length > 64 ||
        state.octave < 0 || state.octave > 6) {
      return "the music state left its range";
    }
  }
  return {};
}

// One screen and one pen serve all lines, so each string draws on from where the last one stopped.
// Accepted strings are checked only for their result; what they draw is not judged.
std::string consumeTurtle(Bytes bytes) {
  console::ScreenState screen;
  screen.mode = console::ScreenMode::Graphics;
  screen.columns = 40;
  console::Pen pen;
  for (std::string_view commands : lines(asText(bytes))) {
    // Screen and pen are noted afresh for every line, so a refusal is held against the state just
    // before it and not against the blank screen.
    const auto before = screen.pixels;
    const console::Pen penBefore = pen;
    const int result = console::drawTurtle(screen, pen, commands);
    if (result != 0 && result != console::kIllegalFunctionCall) {
      return "unknown result " + std::to_string(result);
    }
    if (result != 0 && (screen.pixels != before || !samePen(pen, penBefore))) {
      return "a refused string drew or moved the pen";
    }
  }
  return {};
}

}  // namespace zod::fuzz
