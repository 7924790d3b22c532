/*
 * Translates between the text of a keys file and the keys it stands for, in both directions.
 * parseKeyTokens reads text into ScriptedKey entries; keyToken and formatRecordedBatch write keys
 * as tokens that it can read again. Both directions search the same namedKeys table, so a name
 * added there is read and written alike. The seed and date travel in comment lines, which the
 * token parser skips when comments are allowed and readRecordingHeader looks up separately.
 */
#include "common/console/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>

#include "common/console/keys.h"

namespace zod::console {
namespace {

// Shared by the writer and the reader of the header. The leading '#' is what makes the token
// parser pass over these lines.
constexpr std::string_view kSeedLine = "# seed ";
constexpr std::string_view kDateLine = "# date ";

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

struct NamedKey {
  const char* name;  // as written by keyToken; parsing ignores case
  std::string key;
};

// Built once, on the first call. Order matters only if two entries hold the same key: keyToken
// writes the first name that matches.
const std::vector<NamedKey>& namedKeys() {
  static const std::vector<NamedKey> kNames = [] {
    std::vector<NamedKey> names;
    static const char* const kFunctionNames[] = {"F1", "F2", "F3", "F4", "F5",
                                                 "F6", "F7", "F8", "F9", "F10"};
    for (int n = 1; n <= 10; ++n) names.push_back({kFunctionNames[n - 1], functionKey(n)});
    names.push_back({"Up", cursorUpKey()});
    names.push_back({"Down", cursorDownKey()});
    names.push_back({"Left", cursorLeftKey()});
    names.push_back({"Right", cursorRightKey()});
    names.push_back({"Enter", "\r"});
    names.push_back({"Esc", "\x1b"});
    names.push_back({"Space", " "});
    names.push_back({"Backspace", "\b"});
    names.push_back({"Tab", "\t"});
    // These numbers repeat the scan constants private to keys.cpp. If the two differed, a name in
    // a script would press another key than the keyboard does.
    names.push_back({"Ins", extendedKey(82)});
    names.push_back({"Del", extendedKey(83)});
    names.push_back({"Home", extendedKey(71)});
    names.push_back({"End", extendedKey(79)});
    names.push_back({"PgUp", extendedKey(73)});
    names.push_back({"PgDn", extendedKey(81)});
    return names;
  }();
  return kNames;
}

// The key a named token stands for, or empty text for no such name.
std::string namedKey(std::string_view token) {
  const std::string name = lower(token);
  for (const NamedKey& n : namedKeys()) {
    if (name == lower(n.name)) return n.key;
  }
  return {};
}

// "prefix:NUMBER" with a number of type T; false when token does not start with prefix or the
// number is malformed.
// Ten years of game time: the most a wait:N or at:T may say.
constexpr double kMaxTicks = 10.0 * 365 * 24 * 3600 * 18.2;

// Only the token is lowered, so the prefix must be given in lower case. The caller's value may be
// changed even when the result is false.
template <typename T>
bool parseNumberToken(std::string_view token, std::string_view prefix, T& value) {
  if (token.size() < prefix.size() || lower(token.substr(0, prefix.size())) != prefix) return false;
  const std::string_view number = token.substr(prefix.size());
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number has to fill the rest of the token, so "wait:5x" and a bare "wait:" fail. For a
  // double, from_chars also accepts nan and inf, and nan is not below 0, which is why the check
  // for finite values follows.
  if (ec != std::errc() || end != number.data() + number.size() || value < 0) return false;
  // A wait or a moment beyond any game's length would never come: refused like any bad number.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(value) && value <= kMaxTicks;
  return true;
}

// Lets the parser recognise the kind of token before reading its number, so that "wait:x" is
// reported as a bad token and not tried as a key name.
bool hasPrefix(std::string_view token, std::string_view prefix) {
  return token.size() >= prefix.size() && lower(token.substr(0, prefix.size())) == prefix;
}

// code:N and scan:N, for keys that have no name and cannot be written as themselves.
std::string codedKey(std::string_view token) {
  int code = 0;
  // Code 0 is refused, which keeps the "code:0" that keyToken writes for an unknown key from
  // turning into a key.
  if (parseNumberToken(token, "code:", code) && code >= 1 && code <= 255) {
    return std::string(1, static_cast<char>(code));
  }
  if (parseNumberToken(token, "scan:", code) && code >= 1 && code <= 255) {
    return extendedKey(static_cast<std::uint8_t>(code));
  }
  return {};
}

// Gives what follows the prefix on the first line that starts with it, or an empty view. The match
// is case-sensitive and the whole text is searched. The result points into text, so it must not
// outlive it.
std::string_view firstLines(std::string_view text, std::string_view prefix) {
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    // With Windows line ends, "# seed 42\r" would otherwise yield "42\r", which the seed reader
    // rejects.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    begin = end + 1;
  }
  return {};
}

}  // namespace

bool parseKeyTokens(std::string_view text, bool allowComments, std::vector<ScriptedKey>& out,
                    std::string& error) {
  double pendingWait = 0;
  double pendingAt = 0;
  bool pendingAtSet = false;
  // The recorded position the next key belongs to, once a step:/idle: token was read.
  bool recorded = false;
  std::int64_t point = -1;
  bool inStep = false;
  bool batchOpen = false;  // a position token waits for its first key
  std::int64_t lastPoint = -1;
  std::size_t i = 0;
  auto fail = [&](std::string_view token, std::string_view why) {
    error = std::string(why) + " '" + std::string(token) + "'";
    return false;
  };
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    // Tested only where a token begins, so "a#b" is one token. With comments not allowed, '#' is
    // an ordinary key.
    if (allowComments && c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;

    double ticks = 0;
    if (hasPrefix(token, "wait:")) {
      if (!parseNumberToken(token, "wait:", ticks)) return fail(token, "unknown key token");
      if (recorded) return fail(token, "a wait cannot stand among recorded keys:");
      // Waits add up, so "wait:2 wait:3 a" lets 5 ticks pass before a. Of several at: tokens, the
      // last one counts.
      pendingWait += ticks;
      continue;
    }
    if (hasPrefix(token, "at:")) {
      if (!parseNumberToken(token, "at:", ticks)) return fail(token, "unknown key token");
      // The feed asks only a batch's first key for its tick, so an at: in front of a later key
      // would have no effect.
      if (recorded && !batchOpen) return fail(token, "at: must follow step: or idle: directly:");
      pendingAt = ticks;
      pendingAtSet = true;
      continue;
    }
    const bool stepToken = hasPrefix(token, "step:");
    if (stepToken || hasPrefix(token, "idle:")) {
      std::int64_t n = 0;
      if (!parseNumberToken(token, stepToken ? "step:" : "idle:", n)) {
        return fail(token, "unknown key token");
      }
      if (batchOpen) return fail(token, "no key was recorded before");
      // Left pending, either would attach itself to the first recorded key of this position.
      if (pendingAtSet || pendingWait > 0) return fail(token, "a wait or at: stands before");
      // One point has at most one look at the keyboard in its step, and it comes first.
      if (n < lastPoint || (n == lastPoint && stepToken)) {
        return fail(token, "recorded keys go back in time at");
      }
      recorded = true;
      point = n;
      inStep = stepToken;
      lastPoint = n;
      batchOpen = true;
      continue;
    }
    ScriptedKey scripted;
    if (lower(token) == "close") {
      scripted.closesWindow = true;
    } else {
      // A single character is its own key with its case kept, so "f" and "F" differ, while longer
      // names ignore case. Codes are tried last.
      scripted.key = token.size() == 1 ? std::string(token) : namedKey(token);
      if (scripted.key.empty()) scripted.key = codedKey(token);
      if (scripted.key.empty()) return fail(token, "unknown key token");
    }
    scripted.waitTicksBefore = pendingWait;
    scripted.token = std::string(token);
    scripted.notBeforeTick = pendingAtSet ? pendingAt : 0;
    if (recorded) {
      scripted.point = point;
      scripted.inStep = inStep;
      scripted.batchStart = batchOpen;
    }
    out.push_back(std::move(scripted));
    pendingWait = 0;
    pendingAtSet = false;
    batchOpen = false;
  }
  if (batchOpen) {
    error = "no key was recorded after the last step: or idle:";
    return false;
  }
  return true;
}

// Names come before codes, so "\r" from Ctrl+M is written as Enter, the same key. Without a name,
// F11 becomes "scan:133" and '#' becomes "code:35".
std::string keyToken(std::string_view key) {
  for (const NamedKey& n : namedKeys()) {
    if (key == n.key) return n.name;
  }
  if (key.size() == 2 && key[0] == '\0') {
    return "scan:" + std::to_string(static_cast<unsigned char>(key[1]));
  }
  if (key.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(key[0]);
    // '#' would start a comment; blanks and control codes cannot stand as themselves.
    if (c > ' ' && c < 0x7f && c != '#') return std::string(key);
    return "code:" + std::to_string(c);
  }
  return "code:0";  // no key the console takes; never read back as one
}

std::string formatRecordingHeader(const RecordingHeader& header, std::string_view note) {
  std::string text = "# Z O D ! keys, recorded";
  if (!note.empty()) text += " from: " + std::string(note);
  text += "\n# Replay with --keys-file, in a game directory holding the same files.\n";
  // The optional is tested for presence, not value, so a seed of 0 is written too.
  if (header.seed) text += std::string(kSeedLine) + std::to_string(*header.seed) + "\n";
  if (!header.date.empty()) text += std::string(kDateLine) + header.date + "\n";
  return text;
}

RecordingHeader readRecordingHeader(std::string_view text) {
  RecordingHeader header;
  const std::string_view seed = firstLines(text, kSeedLine);
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
  // A seed that is missing, has trailing characters or exceeds 32 bits leaves header.seed unset.
  if (!seed.empty() && ec == std::errc() && end == seed.data() + seed.size()) header.seed = value;
  const std::string_view date = firstLines(text, kDateLine);
  if (date.size() == 10) header.date = std::string(date);
  return header;
}

// Point 12 in a step at tick 340.5 with Esc, a blank and closed gives "step:12 at:340.50 Esc Space
// close". There must be at least one key or closed set, because a position with nothing after it
// is an error to parseKeyTokens. A negative tick is written as 0.00, as the parser refuses
// negative numbers.
std::string formatRecordedBatch(std::int64_t point, bool inStep, double tick,
                                const std::vector<std::string>& keys, bool closed) {
  char position[64];
  std::snprintf(position, sizeof position, "%s:%" PRId64 " at:%.2f", inStep ? "step" : "idle",
                point, tick > 0 ? tick : 0.0);
  std::string line = position;
  for (const std::string& key : keys) line += " " + keyToken(key);
  if (closed) line += " close";
  return line + "\n";
}

}  // namespace zod::console
