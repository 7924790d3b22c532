// The fuzz entry of the settings file: a refused file leaves the settings alone and says why in
// one short printable line (it is shown to the player as it is); a taken one holds only values
// the window can use and is written back as the same settings.

#include "common/app/settings_file.h"
#include "tests/fuzz_regressions/fuzz_entry.h"

namespace zod::fuzz {

std::string consumeSettingsFile(Bytes bytes) {
  platform::WindowSettings read;
  read.scale = 9;  // a mark that a refused read must leave in place
  const platform::WindowSettings before = read;
  std::string error;
  if (!app::parseSettings(asText(bytes), read, error)) {
    if (!(read == before)) return "a refused file changed the settings";
    if (error.empty() || error.size() > 160) return "the reason is empty or too long";
    for (const char c : error) {
      if (c < ' ' || c > '~') return "the reason holds a character that is not printable";
    }
    return {};
  }
  if (read.scale < 1 || read.scale > 16) return "a window scale outside 1 to 16 was taken";
  platform::WindowSettings again;
  if (!app::parseSettings(app::settingsFileText(read), again, error) || !(again == read)) {
    return "the file written for the settings read does not read back the same";
  }
  return {};
}

}  // namespace zod::fuzz
