/*
 * Looks for a battle journal before the title and lets the player resume it or drop it. The
 * journal is read completely before the question is asked, so a battle that cannot be loaded is
 * never offered.
 */
#include "setup/resume_question.h"

#include <system_error>

#include "common/app/file_message.h"
#include "common/files/game_dir.h"

namespace zod::setup {
namespace {

void refuse(console::Console& con, const std::filesystem::path& journal, const std::string& why) {
  // The journal is moved first because the message depends on the result: an empty path means it
  // still has its old name.
  const std::filesystem::path aside = app::setJournalAside(journal);
  std::string text = "The interrupted battle cannot be resumed: " + why + ".";
  text += aside.empty() ? " It is left as it was."
                        : " It is kept as " + aside.filename().string() + ".";
  app::showFileMessage(con, text + " Press a key.");
  con.waitKey();
  con.clear();
}

}  // namespace

bool offerInterruptedBattle(app::Session& session) {
  if (!session.keepsBattleJournal) return false;
  const files::GameDir dir(session.options.gameDir);
  const auto journal = dir.find(app::kBattleJournalName);
  if (!journal) return false;
  console::Console& con = session.console;
  app::ResumedBattle battle;
  std::string error;
  if (!app::readBattleJournal(*journal, battle, error)) {
    refuse(con, *journal, error);
    return false;
  }
  con.locate(12, 1);
  con.print("Continue the interrupted battle? (y/n)");
  // Other keys are ignored, since "n" deletes the journal.
  for (;;) {
    const std::string key = con.waitKey();
    if (key == "y" || key == "Y") {
      // The journal file is not deleted on this path.
      session.resumed = std::move(battle);
      con.clear();
      return true;
    }
    if (key == "n" || key == "N") break;
  }
  std::error_code ec;
  // With the error code overload a failed deletion does not throw, and the game goes on to the
  // title.
  std::filesystem::remove(*journal, ec);
  con.clear();
  return false;
}

}  // namespace zod::setup
