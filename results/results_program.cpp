// Placeholder: the results program is being built.
#include "results/results_program.h"

namespace zod::results {

app::ProgramId runSundavor(app::Session& session) {
  console::Console& con = session.console;
  con.textScreen(40);
  con.locate(5, 5);
  con.print("Play again? (y/n)");
  const std::string key = con.waitKey();
  if (key == "y" || key == "Y") return app::ProgramId::Setup;
  con.textScreen(80);
  con.clear();
  return app::ProgramId::End;
}

}  // namespace zod::results
