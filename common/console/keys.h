#pragma once
// Keys as the programs receive them: one character, or for a special key a zero byte followed by
// the key's scan code (as the PC's BASIC returns them). Fourteen keys can raise key events.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/platform.h"

namespace zod::console {

inline constexpr int kKeyEventCount = 14;
// Event numbers: F1..F10 are 1..10, then cursor up, left, right, down.
inline constexpr int kEventF1 = 1;
inline constexpr int kEventF10 = 10;
inline constexpr int kEventUp = 11;
inline constexpr int kEventLeft = 12;
inline constexpr int kEventRight = 13;
inline constexpr int kEventDown = 14;

std::string extendedKey(std::uint8_t scanCode);
std::string functionKey(int n);  // F1..F10
std::string cursorUpKey();
std::string cursorLeftKey();
std::string cursorRightKey();
std::string cursorDownKey();

// The key event (1..14) that a key raises, or 0.
int keyEventOf(std::string_view key);
// The value of a digit key, 0 for any other key (one-key prompts count a non-digit as 0).
int digitValue(std::string_view key);

// What a key press from the platform gives under the keyboard locks; empty when it gives nothing.
// Caps Lock turns letters to upper case unless Shift is held; Num Lock makes the keypad give
// digits (its Ins "0", its Del "."). Ctrl+1..Ctrl+9 give F1..F9 and Ctrl+0 gives F10.
std::string translateKeyPress(const platform::KeyPress& press, bool numLock, bool capsLock);

}  // namespace zod::console
