#pragma once
// The battle program's own recording of the battle it is playing, kept in the game directory so
// that a battle cut short (the window closed, a crash, a kill) can be played again to where it
// stopped and go on. It holds what starts the same battle again, the seed and the record as handed
// over, then every batch of keys the battle took, at console points counted from the battle's
// start, written and flushed as each is taken.
//
//   # zod battle journal 1
//   # seed N
//   # record HEX          (the record file's bytes, record_file.h)
//   # began at point N    (where in its run the battle began: for the reader, read by nothing)
//   step:N at:0.00 KEY... (recorded batches, key_script.h; "close" where the window was closed)

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console/key_script.h"
#include "common/record/battle_record.h"

namespace zod::app {

inline constexpr const char* kBattleJournalName = "battle.keys";

// A journal read back: the battle to start again and the keys to replay.
struct ResumedBattle {
  std::uint32_t seed = 0;
  record::BattleRecord record;
  std::vector<console::ScriptedKey> keys;  // without the closes
  std::string batches;                     // the batch lines as read, to be kept on
  std::int64_t until = 0;                  // the last point the battle reached: key or close
};

// Reads a journal; false with error when it is not one of ours or is damaged. A last line cut
// short (the game killed while writing it) is left out.
bool parseBattleJournal(const std::string& text, ResumedBattle& out, std::string& error);
bool readBattleJournal(const std::filesystem::path& path, ResumedBattle& out, std::string& error);

// Moves a journal that cannot be used out of the way, to a name of its own beside it; returns the
// new path (empty when it could not be moved).
std::filesystem::path setJournalAside(const std::filesystem::path& path);

// The journal of the running battle: made at its start, removed at its end.
class BattleJournal {
 public:
  // Writes the head (and, for a resumed battle, the batches it had) and keeps the file open.
  BattleJournal(std::filesystem::path path, std::uint32_t seed, const record::BattleRecord& record,
                std::int64_t startPoint, const std::string& batches);
  ~BattleJournal();
  BattleJournal(const BattleJournal&) = delete;
  BattleJournal& operator=(const BattleJournal&) = delete;

  bool ok() const { return file_ != nullptr; }
  void append(std::int64_t point, bool inStep, const std::vector<std::string>& keys, bool closed);
  // The battle is over: nothing to resume.
  void remove();

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};

}  // namespace zod::app
