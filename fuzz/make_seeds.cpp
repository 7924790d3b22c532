// Writes the seeds that are binary files with no copy in the repository: battle record files
// encoded from the test fixtures, so the record fuzzer starts from records that pass every check,
// and a high-score file with both of its tables filled.
//
//   make_fuzz_seeds DIR      writes DIR/record_file/*.rec and DIR/high_scores/vel.sts

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "common/record/high_score_file.h"
#include "common/record/record_file.h"
#include "tests/common/record/record_sample.h"
#include "tests/support/record_fixtures.h"

namespace {

bool writeSeed(const std::filesystem::path& dir, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::cerr << "make_fuzz_seeds: cannot write " << (dir / name).string() << "\n";
  return static_cast<bool>(out);
}

std::string highScoreFile() {
  using zod::record::HighScoreEntry;
  zod::record::HighScoreTable single{};
  single.fill(zod::record::clearedEntry());
  single[0] = HighScoreEntry{"PERICLES", "04-12-1988", 3, 2, 120};
  single[1] = HighScoreEntry{"Themistokles", "11-30-1987", 5, 5, -15};
  zod::record::HighScoreTable campaign = single;
  campaign[0].score = 2500;
  const std::string file = zod::record::withTable({}, zod::record::tableBase(0), single);
  return zod::record::withTable(file, zod::record::tableBase(10), campaign);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_seeds DIR\n";
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  const std::pair<const char*, zod::record::BattleRecord> records[] = {
      {"one_ship_each.rec", zod::fixtures::oneShipEach()},
      {"five_ships_each.rec", zod::fixtures::fiveShipsEach()},
      {"mid_battle.rec", zod::record::sampleRecord()},
  };
  bool ok = true;
  for (const auto& [name, record] : records) {
    ok = writeSeed(dir / "record_file", name, zod::record::encodeRecord(record)) && ok;
  }
  ok = writeSeed(dir / "high_scores", "vel.sts", highScoreFile()) && ok;
  return ok ? 0 : 1;
}
