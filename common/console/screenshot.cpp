#include "common/console/screenshot.h"

#include <unistd.h>

#include <cstdio>

#include "common/console/png.h"

namespace zod::console {

bool saveScreenshot(const std::filesystem::path& dir, const platform::Frame& frame,
                    std::filesystem::path& saved, std::string& error) {
  // The picture is written whole under a private name first, then linked to its number: a link
  // never replaces a file, so a number taken meanwhile (another game in the same directory) is
  // simply skipped.
  const std::filesystem::path temporary =
      dir / (".zod-screenshot-" + std::to_string(static_cast<long>(getpid())) + ".tmp");
  if (!writePng(temporary.string(), frame, error)) {
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    error = "cannot write a screenshot in '" + dir.string() + "': " + error;
    return false;
  }
  bool done = false;
  for (int n = 1; n <= 9999 && !done; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "zod-%04d.png", n);
    const std::filesystem::path target = dir / name;
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::create_hard_link(temporary, target, ec);
    if (ec && !std::filesystem::exists(target)) {
      // A file system without links: a rename, with the number checked just before.
      std::filesystem::rename(temporary, target, ec);
      if (ec) {
        error = "cannot save a screenshot as '" + target.string() + "': " + ec.message();
        return false;
      }
    }
    if (!ec) {
      saved = target;
      done = true;
    }
  }
  std::error_code ec;
  std::filesystem::remove(temporary, ec);
  if (!done)
    error = "no free screenshot name (zod-0001.png .. zod-9999.png) in '" + dir.string() + "'";
  return done;
}

}  // namespace zod::console
