// The page: the whole game in one, entered at the program the page names as argv[0] (kelmir
// unless a recording or the page's address says otherwise).
#include <sys/stat.h>

#include <string_view>

#include "app/programs.h"
#include "common/platform/browser_platform.h"

int main(int argc, char** argv) {
  // Emscripten's C library starts with a umask of 0777, which would leave every new file of the
  // game directory unreadable; the usual one, as a desktop session has.
  ::umask(022);
  using zod::app::ProgramId;
  const std::string_view name = argc > 0 ? argv[0] : "";
  ProgramId first = ProgramId::Setup;
  for (const ProgramId id : {ProgramId::Battle, ProgramId::Results}) {
    if (name == zod::app::programName(id)) first = id;
  }
  const int status = zod::app::runSession(argc, argv, first, zod::gamePrograms());
  zod::platform::announceSessionEnd(status);
  return status;
}
