#include "setup/setup_program.h"

#include "setup/palette_menu.h"
#include "setup/title_screen.h"

namespace zod::setup {

app::ProgramId runSetUp(app::Session& session) {
  console::Console& con = session.console;
  con.keyLabelsOff();  // rows 24 and 25 carry the program's own messages
  // (On the PC the equipment byte was set here to pick the colour adapter; there is only one.)
  con.graphicsScreen();
  con.graphicsColour(16, 0);
  con.clear();

  runTitle(con);

  con.clear();
  con.setKeyboardLocks(true, true);  // letters in upper case, the keypad gives digits
  choosePalette(con);

  con.locate(12, 4);
  con.print("The rest of the set-up is still");
  con.locate(13, 4);
  con.print("being built. Press a key to end.");
  con.waitKey();
  return app::ProgramId::End;
}

}  // namespace zod::setup
