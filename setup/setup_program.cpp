#include "setup/setup_program.h"

#include "common/files/game_dir.h"
#include "common/record/record_file.h"
#include "setup/deployment.h"
#include "setup/main_menu.h"
#include "setup/resume_question.h"
#include "setup/setup_state.h"
#include "setup/title_screen.h"

namespace zod::setup {
namespace {

// The record is saved so that the battle can be started again; the battle goes ahead without it.
void saveRecord(console::Console& con, const SetupState& state) {
  const std::filesystem::path path = files::GameDir(state.gameDir).join(record::kRecordFileName);
  std::string error;
  if (record::writeRecordFile(path, state.rec, error)) return;
  showMessage(con, std::string("The battle could not be saved as ") + record::kRecordFileName +
                       ". Press a key for the battle.");
  con.waitKey();
}

}  // namespace

app::ProgramId runKelmir(app::Session& session) {
  console::Console& con = session.console;
  SetupState state;  // a fresh one every run: nothing passes from an earlier game
  state.gameDir = session.options.gameDir;

  con.keyLabelsOff();  // rows 24 and 25 carry the program's own messages
  // (On the PC the equipment byte was set here to pick the colour adapter; there is only one.)
  con.graphicsScreen();
  con.graphicsColour(16, 0);
  con.clear();

  if (offerInterruptedBattle(session)) return app::ProgramId::Battle;
  runTitle(con);

  con.clear();
  con.setKeyboardLocks(true, true);  // letters in upper case, the keypad gives digits
  state.difficultyFactors = loadFixedTables(state.rec);
  runMainMenu(con, state);

  saveRecord(con, state);
  session.handover = state.rec;
  return app::ProgramId::Battle;
}

}  // namespace zod::setup
