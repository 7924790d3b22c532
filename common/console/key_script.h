#pragma once
// Scripted key presses for headless play, tests and replays.
// A token is one character, a key name (F1..F10, Up, Down, Left, Right, Enter, Esc, Space,
// Backspace, Tab, Ins, Del) or wait:N, which lets N ticks of game time pass before the next key.
// A keys file takes the same tokens, any number a line; '#' starts a comment to the end of the
// line.

#include <string>
#include <string_view>
#include <vector>

namespace zod::console {

struct ScriptedKey {
  std::string key;             // as the program receives it (see keys.h)
  double waitTicksBefore = 0;  // game time to let pass before this key may be pressed
  std::string token;           // as written, for messages
};

// Parses tokens; on an unknown token returns false and names it in error.
bool parseKeyTokens(std::string_view text, bool allowComments, std::vector<ScriptedKey>& out,
                    std::string& error);

}  // namespace zod::console
