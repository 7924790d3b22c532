#include "common/console/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "common/console/keys.h"

namespace zod::console {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The key a named token stands for, or empty text for no such name.
std::string namedKey(std::string_view token) {
  const std::string name = lower(token);
  if (name.size() >= 2 && name[0] == 'f') {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10) {
      return functionKey(n);
    }
  }
  static const std::pair<const char*, std::string (*)()> kNames[] = {
      {"up", cursorUpKey},
      {"down", cursorDownKey},
      {"left", cursorLeftKey},
      {"right", cursorRightKey},
      {"enter", [] { return std::string("\r"); }},
      {"esc", [] { return std::string("\x1b"); }},
      {"space", [] { return std::string(" "); }},
      {"backspace", [] { return std::string("\b"); }},
      {"tab", [] { return std::string("\t"); }},
      {"ins", [] { return extendedKey(82); }},
      {"del", [] { return extendedKey(83); }},
  };
  for (const auto& [n, key] : kNames) {
    if (name == n) return key();
  }
  return {};
}

bool parseWait(std::string_view token, double& ticks) {
  if (lower(token.substr(0, std::min<std::size_t>(token.size(), 5))) != "wait:") return false;
  const std::string_view number = token.substr(5);
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), ticks);
  return ec == std::errc() && end == number.data() + number.size() && ticks >= 0;
}

}  // namespace

bool parseKeyTokens(std::string_view text, bool allowComments, std::vector<ScriptedKey>& out,
                    std::string& error) {
  double pendingWait = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    if (allowComments && c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;

    double ticks = 0;
    if (parseWait(token, ticks)) {
      pendingWait += ticks;
      continue;
    }
    std::string key = token.size() == 1 ? std::string(token) : namedKey(token);
    if (key.empty()) {
      error = "unknown key token '" + std::string(token) + "'";
      return false;
    }
    out.push_back(ScriptedKey{std::move(key), pendingWait, std::string(token)});
    pendingWait = 0;
  }
  return true;
}

}  // namespace zod::console
