#include <fstream>
#include <sstream>

#include "setup/deployment.h"
#include "setup_rig.h"
#include "tests/support/screen_rows.h"
#include "tests/support/test_support.h"

namespace zod::setup::testing {
namespace {

std::filesystem::path freshDir() {
  return fixtures::freshTestDir("zod_setup");
}

console::ConsoleOptions scripted(const std::string& tokens) {
  return fixtures::scriptedKeys(tokens);
}

void pairs(std::ostringstream& out, const Points& points) {
  for (const auto& [x, y] : points) out << x << "," << y << "\n";
}

}  // namespace

ScenarioFields ScenarioFields::campaign() {
  ScenarioFields s;
  s.athensCount = 6;
  s.athens = {{100, 50}, {100, 100}, {100, 150}, {100, 200}, {100, 250}, {100, 300}};
  return s;
}

std::string ScenarioFields::text() const {
  std::ostringstream out;
  out << title << "\n" << sideNames << "\n";
  out << athensCount << "," << spartaCount << "," << width << "," << height << "," << viewX << ","
      << viewY << "," << coast.size() << "," << land.size() << "," << headingA << "," << headingS
      << "\n";
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    out << attributes[i] << (i + 1 == attributes.size() || i == 5 ? "\n" : ",");
  }
  pairs(out, coast);
  pairs(out, land);
  for (std::size_t i = 0; i < marker.size(); ++i) out << marker[i] << (i % 2 ? "\n" : ",");
  pairs(out, athens);
  pairs(out, sparta);
  return out.str();
}

SetupRig::SetupRig(const std::string& tokens)
    : dir(freshDir()), con(platform, scripted(tokens)), session{con, options, {}} {
  options.gameDir = dir.string();
  state.gameDir = dir;
  state.difficultyFactors = loadFixedTables(state.rec);
  con.keyLabelsOff();  // as the program's start-up does: row 25 is its own
}

void SetupRig::put(const std::string& name, const std::string& contents) const {
  fixtures::writeFile(dir / name, contents);
}

std::string SetupRig::get(const std::string& name) const {
  return fixtures::readFile(dir / name);
}

bool SetupRig::exists(const std::string& name) const {
  return std::filesystem::exists(dir / name);
}

std::string SetupRig::row(int r) const {
  return fixtures::cellRow(con.screen(), r);
}

}  // namespace zod::setup::testing
