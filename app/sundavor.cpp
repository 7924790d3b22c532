// sundavor: enters the game's session at its own program.
#include "app/programs.h"

int main(int argc, char** argv) {
  return zod::app::runSession(argc, argv, zod::app::ProgramId::Results, zod::gamePrograms());
}
