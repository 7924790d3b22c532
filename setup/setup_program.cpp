#include "setup/setup_program.h"

namespace zod::setup {

app::ProgramId runSetUp(app::Session& session) {
  console::Console& con = session.console;
  con.textScreen(80);
  con.print("The set-up program is not finished yet.");
  con.newLine();
  con.waitKey();
  return app::ProgramId::End;
}

}  // namespace zod::setup
