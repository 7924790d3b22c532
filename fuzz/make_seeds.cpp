// Writes the seeds that have no file of their own in the repository: battle record files encoded
// from the test fixtures, so the record fuzzer starts from records that pass every check.
//
//   make_fuzz_seeds DIR      writes DIR/record_file/*.rec

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "common/record/record_file.h"
#include "tests/record/record_sample.h"
#include "tests/support/record_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_seeds DIR\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "record_file";
  std::filesystem::create_directories(dir);
  const std::pair<const char*, zod::record::BattleRecord> records[] = {
      {"one_ship_each.rec", zod::fixtures::oneShipEach()},
      {"five_ships_each.rec", zod::fixtures::fiveShipsEach()},
      {"mid_battle.rec", zod::record::sampleRecord()},
  };
  for (const auto& [name, record] : records) {
    const std::string bytes = zod::record::encodeRecord(record);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "make_fuzz_seeds: cannot write " << (dir / name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
