#pragma once
// Scripted key presses for headless play, tests and replays.
// A token is one character, a key name (F1..F10, Up, Down, Left, Right, Enter, Esc, Space,
// Backspace, Tab, Ins, Del, Home, End, PgUp, PgDn), code:N (the character of code N), scan:N (the
// special key of scan code N), close (the window is closed), wait:N, which lets N ticks of game
// time pass before the next key, or at:T, which holds the next key back until tick T of the game
// clock (counted from the start of the process).
// A keys file takes the same tokens, any number a line; '#' starts a comment to the end of the
// line.
//
// Recorded keys (what --record-keys writes) are exact, not timed: step:N or idle:N names the
// console point (see Console::operationCount) at which the keys after it were taken, all in one
// look at the keyboard: step:N as point N began, idle:N while the program waited after point N.
// Every key after the first such token belongs to one of them. A recording starts with "# seed N"
// and
// "# date mm-dd-yyyy" comment lines that give the battle's seed and the date the run reported.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zod::console {

struct ScriptedKey {
  std::string key;             // as the program receives it (see keys.h)
  double waitTicksBefore = 0;  // game time to let pass before this key may be pressed
  std::string token;           // as written, for messages
  double notBeforeTick = 0;    // at:T: not pressed before this tick of the game clock
  // A recorded key: taken at console point `point` (-1: a plain scripted key), in the step that
  // began it or in a wait after it; keys from one look at the keyboard are pressed together, the
  // first of them marked batchStart.
  std::int64_t point = -1;
  bool inStep = false;
  bool batchStart = false;
  bool closesWindow = false;  // the "close" token: the run ends as when the window is closed
};

// Parses tokens; on an unknown token returns false and names it in error.
bool parseKeyTokens(std::string_view text, bool allowComments, std::vector<ScriptedKey>& out,
                    std::string& error);

// The token that stands for a key in a keys file (the inverse of parsing it).
std::string keyToken(std::string_view key);

// What a recording's first lines tell: the seed of its battles and the date its run reported.
struct RecordingHeader {
  std::optional<std::uint32_t> seed;
  std::string date;  // mm-dd-yyyy, or empty
};
std::string formatRecordingHeader(const RecordingHeader& header, std::string_view note);
RecordingHeader readRecordingHeader(std::string_view text);

// One line of a recording: the keys taken at one look at the keyboard.
std::string formatRecordedBatch(std::int64_t point, bool inStep, double tick,
                                const std::vector<std::string>& keys, bool closed);

}  // namespace zod::console
