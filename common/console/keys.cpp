/*
 * Defines the text form in which the program receives keys: one character for an ordinary key, or
 * a NUL byte followed by a scan code for a special one. translateKeyPress builds that form from a
 * platform key press, and keyEventOf reads it back to find the event a key belongs to. Both use
 * the scan constants below, so they agree on each key. Empty text means that a press gives no key.
 */
#include "common/console/keys.h"

#include <array>

namespace zod::console {
namespace {

constexpr std::uint8_t kScanF1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t kScanUp = 72;
constexpr std::uint8_t kScanLeft = 75;
constexpr std::uint8_t kScanRight = 77;
constexpr std::uint8_t kScanDown = 80;
constexpr std::uint8_t kScanHome = 71;
constexpr std::uint8_t kScanPageUp = 73;
constexpr std::uint8_t kScanEnd = 79;
constexpr std::uint8_t kScanPageDown = 81;
constexpr std::uint8_t kScanInsert = 82;
constexpr std::uint8_t kScanDelete = 83;
constexpr std::uint8_t kScanF11 = 133;
constexpr std::uint8_t kScanF12 = 134;

bool isExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}
// Reads the second byte unchecked; call it only once isExtended has confirmed the length.
std::uint8_t scanOf(std::string_view key) {
  return static_cast<std::uint8_t>(key[1]);
}

// The keypad as it reads with Num Lock off: the navigation keys.
std::string keypadNavigation(platform::KeyCode code) {
  using platform::KeyCode;
  switch (code) {
    case KeyCode::Keypad0:
      return extendedKey(kScanInsert);
    case KeyCode::Keypad1:
      return extendedKey(kScanEnd);
    case KeyCode::Keypad2:
      return extendedKey(kScanDown);
    case KeyCode::Keypad3:
      return extendedKey(kScanPageDown);
    case KeyCode::Keypad4:
      return extendedKey(kScanLeft);
    case KeyCode::Keypad6:
      return extendedKey(kScanRight);
    case KeyCode::Keypad7:
      return extendedKey(kScanHome);
    case KeyCode::Keypad8:
      return extendedKey(kScanUp);
    case KeyCode::Keypad9:
      return extendedKey(kScanPageUp);
    case KeyCode::KeypadPeriod:
      return extendedKey(kScanDelete);
    // The keypad's 5 ends here, as it has no navigation key, and gives empty text.
    default:
      return {};
  }
}

}  // namespace

std::string extendedKey(std::uint8_t scanCode) {
  // Built from a list of two characters, because a C string would end at the leading NUL.
  return std::string{'\0', static_cast<char>(scanCode)};
}
// Good for n from 1 to 10, giving scan codes 59 to 68. F11 and F12 do not continue the row and
// have constants of their own.
std::string functionKey(int n) {
  return extendedKey(static_cast<std::uint8_t>(kScanF1 + n - 1));
}
std::string cursorUpKey() {
  return extendedKey(kScanUp);
}
std::string cursorLeftKey() {
  return extendedKey(kScanLeft);
}
std::string cursorRightKey() {
  return extendedKey(kScanRight);
}
std::string cursorDownKey() {
  return extendedKey(kScanDown);
}

// F1 to F10 give 1 to 10 (scan 68 - 59 + 1 = 10) and the arrows their own numbers. 0 means the key
// has no event, and KeyFeed relies on that before it indexes the event states.
int keyEventOf(std::string_view key) {
  if (!isExtended(key)) return 0;
  const std::uint8_t scan = scanOf(key);
  if (scan >= kScanF1 && scan < kScanF1 + 10) return scan - kScanF1 + 1;
  switch (scan) {
    case kScanUp:
      return kEventUp;
    case kScanLeft:
      return kEventLeft;
    case kScanRight:
      return kEventRight;
    case kScanDown:
      return kEventDown;
    default:
      return 0;
  }
}

// The key "0" and a key that is no digit both give 0, so a caller that must tell them apart has to
// look at the key itself.
int digitValue(std::string_view key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
  return 0;
}

std::string translateKeyPress(const platform::KeyPress& press, bool numLock, bool capsLock) {
  using platform::KeyCode;
  switch (press.code) {
    case KeyCode::Character: {
      if (press.text.size() != 1) return {};  // outside ASCII the game has no use for it
      char c = press.text[0];
      // Limits the Caps Lock flip to letters: on '1' (0x31) the same bit would give the control
      // code 0x11.
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      // The low five bits are the same for both cases: 'c' (0x63) and 'C' (0x43) both give 3, so
      // neither Shift nor Caps Lock matters here.
      if (press.ctrl && letter) return std::string(1, static_cast<char>((c & 0x1f)));
      // Ctrl+1..Ctrl+9 and Ctrl+0 stand in for F1..F10 on keyboards without function keys.
      if (press.ctrl && !press.alt && c >= '0' && c <= '9')
        return functionKey(c == '0' ? 10 : c - '0');
      if (press.ctrl || press.alt) return {};
      // Caps Lock inverts the case that Shift gave a letter.
      if (letter && capsLock) c = static_cast<char>(c ^ 0x20);
      return std::string(1, c);
    }
    case KeyCode::Enter:
      return "\r";
    case KeyCode::Escape:
      return "\x1b";
    case KeyCode::Backspace:
      return "\b";
    case KeyCode::Tab:
      return "\t";
    case KeyCode::Up:
      return extendedKey(kScanUp);
    case KeyCode::Down:
      return extendedKey(kScanDown);
    case KeyCode::Left:
      return extendedKey(kScanLeft);
    case KeyCode::Right:
      return extendedKey(kScanRight);
    case KeyCode::Home:
      return extendedKey(kScanHome);
    case KeyCode::End:
      return extendedKey(kScanEnd);
    case KeyCode::PageUp:
      return extendedKey(kScanPageUp);
    case KeyCode::PageDown:
      return extendedKey(kScanPageDown);
    case KeyCode::Insert:
      return extendedKey(kScanInsert);
    case KeyCode::Delete:
      return extendedKey(kScanDelete);
    case KeyCode::F11:
      return extendedKey(kScanF11);
    case KeyCode::F12:
      return extendedKey(kScanF12);
    default:
      break;
  }
  // Relies on F1 to F10 standing in a row in KeyCode.
  if (press.code >= KeyCode::F1 && press.code <= KeyCode::F10) {
    return functionKey(static_cast<int>(press.code) - static_cast<int>(KeyCode::F1) + 1);
  }
  // Keypad: Num Lock gives digits, Shift reverses it for the moment.
  if (numLock != press.shift) {
    if (press.code == KeyCode::KeypadPeriod) return ".";
    // Needs Keypad0 to Keypad9 in a row, so that Keypad7 gives 7. Codes other than keypad keys
    // must be dealt with above, since they would be turned into a character here as well.
    const int digit = static_cast<int>(press.code) - static_cast<int>(KeyCode::Keypad0);
    return std::string(1, static_cast<char>('0' + digit));
  }
  // Reached with Num Lock off, or with it on while Shift is held: Keypad7 is then Home.
  return keypadNavigation(press.code);
}

}  // namespace zod::console
