/*
 * Keeps a running battle on disk as lines of text and reads them back. The BattleJournal
 * constructor writes the head (magic line, seed, record in hex, start point) with any earlier
 * batches, append adds one line for a batch, and remove deletes the file. parseBattleJournal
 * expects the same lines in the same order, so a change to a prefix or to the order of the head
 * has to be made on both sides. The batch text it reads is kept word for word, ready to be handed
 * to the constructor of the next journal.
 */
#include "common/app/battle_journal.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "common/files/atomic_file.h"
#include "common/files/read_file.h"
#include "common/record/record_file.h"

namespace zod::app {
namespace {

constexpr std::string_view kMagicLine = "# zod battle journal 1";
constexpr std::string_view kSeedPrefix = "# seed ";
constexpr std::string_view kRecordPrefix = "# record ";
constexpr std::string_view kStartPrefix = "# began at point ";

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Through unsigned char first: a char of 0x80 or more may be negative, and its shifted value
    // would index in front of the table.
    const auto b = static_cast<unsigned char>(c);
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// Undoes toHex, two digits to a byte, and takes capital digits too. An empty text gives no bytes
// and true; after a failure bytes holds the pairs read before the bad one.
bool fromHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // "1g" parses as 1 without an error but stops after one digit, so the end has to be checked as
    // well.
    if (ec != std::errc() || end != hex.data() + i + 2) return false;
    bytes += static_cast<char>(value);
  }
  return true;
}

// The next line (without its end) from at; false at the end of the text.
bool nextLine(std::string_view text, std::size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  const std::size_t end = text.find('\n', at);
  line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  at = end == std::string_view::npos ? text.size() : end + 1;
  return true;
}

}  // namespace

// Checks the head line by line, then the keys. The result is built in a local battle and moved to
// out at the very end, so a refused journal leaves out as it was.
bool parseBattleJournal(const std::string& text, ResumedBattle& out, std::string& error) {
  std::string_view rest = text;
  // Lines are written whole and flushed: a line without its end was cut short by a kill.
  rest = rest.substr(0, rest.rfind('\n') == std::string_view::npos ? 0 : rest.rfind('\n') + 1);
  std::size_t at = 0;
  std::string_view line;
  if (!nextLine(rest, at, line) || line != kMagicLine) {
    error = "it is not a battle recording of this game";
    return false;
  }
  ResumedBattle battle;
  if (!nextLine(rest, at, line) || !line.starts_with(kSeedPrefix)) {
    error = "its seed is missing";
    return false;
  }
  const std::string_view seed = line.substr(kSeedPrefix.size());
  const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), battle.seed);
  if (ec != std::errc() || end != seed.data() + seed.size()) {
    error = "its seed is not a number";
    return false;
  }
  std::string bytes;
  if (!nextLine(rest, at, line) || !line.starts_with(kRecordPrefix) ||
      !fromHex(line.substr(kRecordPrefix.size()), bytes)) {
    error = "its battle record is missing";
    return false;
  }
  if (!record::decodeRecord(bytes, "its battle record", battle.record, error)) return false;
  // The start point is the last run's own; the journal carried on gets one of its own.
  const std::size_t afterRecord = at;
  // The start line may be absent. Any other line found here is already a batch, so the position
  // goes back to keep it.
  if (nextLine(rest, at, line) && !line.starts_with(kStartPrefix)) at = afterRecord;
  // The cut at the last line end above makes this text empty or closed by a newline, so a batch
  // appended after it starts on a line of its own.
  battle.batches = std::string(rest.substr(at));
  std::vector<console::ScriptedKey> keys;
  if (!console::parseKeyTokens(battle.batches, true, keys, error)) {
    error = "its keys are damaged: " + error;
    return false;
  }
  for (console::ScriptedKey& key : keys) {
    if (key.point < 0) {
      error = "a key has no place: " + key.token;
      return false;
    }
    // Taken before closes are skipped: with the last key at point 70 and a close at 90, until is
    // 90.
    battle.until = std::max(battle.until, key.point);
    // The replay runs on the battle's own pace: the clock the keys came on is gone.
    key.notBeforeTick = 0;
    if (key.closesWindow) continue;  // where a run stopped, in a batch of its own
    battle.keys.push_back(key);
  }
  out = std::move(battle);
  return true;
}

bool readBattleJournal(const std::filesystem::path& path, ResumedBattle& out, std::string& error) {
  std::string text;
  if (!files::readWholeFile(path, text, error)) return false;
  return parseBattleJournal(text, out, error);
}

std::filesystem::path setJournalAside(const std::filesystem::path& path) {
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += n == 1 ? ".refused" : ".refused-" + std::to_string(n);
    std::error_code ec;
    // A rename would replace a file of that name, so only a name known to be free is used; a check
    // that fails counts as taken. The names run .refused, .refused-2, up to .refused-999.
    if (std::filesystem::exists(aside, ec) || ec) continue;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::filesystem::path() : aside;
  }
  return {};
}

BattleJournal::BattleJournal(std::filesystem::path path, std::uint32_t seed,
                             const record::BattleRecord& record, std::int64_t startPoint,
                             const std::string& batches)
    : path_(std::move(path)) {
  const std::string head = std::string(kMagicLine) + "\n" + std::string(kSeedPrefix) +
                           std::to_string(seed) + "\n" + std::string(kRecordPrefix) +
                           toHex(record::encodeRecord(record)) + "\n" + std::string(kStartPrefix) +
                           std::to_string(startPoint) + "\n";
  std::string error;
  // Whole before it is kept open: a journal is never left with half a head.
  if (!files::writeFileAtomically(path_, head + batches, error)) return;
  // Appending puts new batches after those just written. If this or the write above fails, file_
  // stays null, ok() is false and append does nothing.
  file_ = std::fopen(path_.c_str(), "a");
}

BattleJournal::~BattleJournal() {
  if (file_ != nullptr) std::fclose(file_);
}

void BattleJournal::append(std::int64_t point, bool inStep, const std::vector<std::string>& keys,
                           bool closed) {
  if (file_ == nullptr) return;
  // The tick is written as 0, since parseBattleJournal drops it and replays by point alone.
  std::fputs(console::formatRecordedBatch(point, inStep, 0, keys, closed).c_str(), file_);
  std::fflush(file_);
}

void BattleJournal::remove() {
  if (file_ != nullptr) std::fclose(file_);
  // Null keeps the destructor from closing the file a second time and turns a later append into
  // nothing.
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

}  // namespace zod::app
