#include "battle/battle_program.h"

#include <cstdio>
#include <optional>

#include "battle/core/battle.h"
#include "battle/core/turn_cycle.h"
#include "common/record/record_file.h"

namespace zod::battle {
namespace {

record::BattleRecord takeRecord(app::Session& session) {
  if (session.handover) {
    record::BattleRecord rec = std::move(*session.handover);
    session.handover.reset();
    return rec;
  }
  const files::GameDir dir(session.options.gameDir);
  const std::filesystem::path path = session.options.arguments.empty()
                                         ? dir.join(record::kRecordFileName)
                                         : std::filesystem::path(session.options.arguments[0]);
  record::BattleRecord rec;
  std::string error;
  if (!record::readRecordFile(path, rec, error)) throw console::ProgramExit{1, error};
  return rec;
}

// The battle's journal (battle_journal.h), kept from its start to its end; and for a resumed
// battle, the replay of the journal's keys at once up to where the last run stopped.
class ResumableRun {
 public:
  ResumableRun(app::Session& session, std::uint32_t seed, const record::BattleRecord& rec,
               const std::optional<app::ResumedBattle>& resumed)
      : con_(session.console), start_(session.console.operationCount()) {
    if (!session.keepsBattleJournal) return;
    const files::GameDir dir(session.options.gameDir);
    journal_.emplace(dir.pathForWriting(app::kBattleJournalName), seed, rec, start_,
                     resumed ? resumed->batches : std::string());
    if (!journal_->ok()) {
      journal_.reset();
      std::fprintf(stderr, "velcora: the battle cannot be kept in %s for resuming\n",
                   app::kBattleJournalName);
      return;
    }
    con_.setKeyListener([this](std::int64_t point, bool inStep, double,
                               const std::vector<std::string>& keys, bool closed) {
      // The keys replayed are in the journal already.
      if (!con_.resuming()) journal_->append(point - start_, inStep, keys, closed);
    });
    if (!resumed) return;
    app::FastForwardPlatform* fast = session.fastForward;
    if (fast != nullptr) fast->setFast(true);
    con_.resumeRecording(resumed->keys, resumed->until, [fast] {
      if (fast != nullptr) fast->setFast(false);
    });
  }
  ~ResumableRun() { con_.setKeyListener(nullptr); }
  ResumableRun(const ResumableRun&) = delete;
  ResumableRun& operator=(const ResumableRun&) = delete;

  void battleOver() {
    if (journal_) journal_->remove();
  }

 private:
  console::Console& con_;
  std::int64_t start_;
  std::optional<app::BattleJournal> journal_;
};

}  // namespace

app::ProgramId runVelcora(app::Session& session) {
  std::optional<app::ResumedBattle> resumed = std::move(session.resumed);
  session.resumed.reset();
  record::BattleRecord rec = resumed ? resumed->record : takeRecord(session);
  // Each battle of a session (a campaign, another game) draws from a seed of its own; a resumed
  // one goes on with the seed it had, and counts as begun all the same.
  const std::uint32_t fresh = app::nextBattleSeed(session);
  const std::uint32_t seed = resumed ? resumed->seed : fresh;
  ResumableRun resumable(session, seed, rec, resumed);
  // The battle's handlers refer to the battle: on every way out they leave the console with it.
  struct ReleaseKeyEvents {
    console::Console& con;
    ~ReleaseKeyEvents() { con.releaseKeyEvents(); }
  } release{session.console};
  Battle battle(session.console, rec, files::GameDir(session.options.gameDir), seed);
  battle.autopilot = session.options.autopilot;
  try {
    runBattle(battle);
  } catch (const BattleEnded& ended) {
    resumable.battleOver();
    session.battleLeftNoResults = !ended.resultsWritten;
    session.noResultsReason = ended.resultsProblem;
    return app::ProgramId::Results;
  } catch (const console::ProgramExit&) {
    // F10 twice ends the battle for good; anything else (a closed window) leaves it to resume.
    if (battle.state.abortPressCount > 1) resumable.battleOver();
    throw;
  }
}

}  // namespace zod::battle
