#pragma once
// The whole state of one run of the set-up program: the record being filled and the values that
// stay in kelmir (campaign values, difficulty factors, start positions, the scenario's name).

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "common/record/battle_record.h"
#include "common/record/campaign_file.h"
#include "setup/deployment.h"

namespace zod::setup {

using record::CampaignValues;
using record::kCampaignFileName;
using record::kMaxCampaignFleet;

struct SetupState {
  record::BattleRecord rec;  // all zero at the start of every run
  // The points and ships of a campaign. The stage and the five settings live in the record, which
  // they are copied into when the file is read and taken from when it is written.
  CampaignValues campaign;
  DifficultyFactors difficultyFactors{};
  StartPositions start;
  int athensPositions = 0;  // Athens start positions the scenario file lists
  std::string scenarioFileName;
  std::filesystem::path gameDir = ".";
};

// How a path from the main menu ended.
struct Outcome {
  enum class Kind {
    Deployed,  // the record is ready for the battle
    Menu,      // back to the main menu; the values set on the way stay in force
    Refused,   // back to the main menu with a message; the values set on the way are dropped
  };
  Kind kind = Kind::Menu;
  std::string message;

  static Outcome deployed() { return {Kind::Deployed, {}}; }
  static Outcome menu() { return {Kind::Menu, {}}; }
  static Outcome refused(std::string why) { return {Kind::Refused, std::move(why)}; }
};

// "scen" + the last digit of the number + ".dat".
std::string scenarioFileNameFor(int scenarioNumber);

}  // namespace zod::setup
