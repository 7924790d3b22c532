#include "common/console/program_console.h"

namespace zod::console {

// The PC starts in 80-column colour text, cleared, the cursor home and off.
ProgramConsole::ProgramConsole() {
  setTextMode(screen, cursor, 80);
}

}  // namespace zod::console
