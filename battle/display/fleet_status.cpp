#include "battle/display/fleet_status.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battle/core/battle_end.h"
#include "battle/core/key_groups.h"
#include "battle/display/tactical_map.h"
#include "common/numeric/rounding.h"

namespace zod::battle {
namespace {

using record::Attribute;

constexpr std::uint8_t kBarChar = 177;  // the shaded block
constexpr int kStatusColumns = 80;
constexpr int kPlainColour = 7;
constexpr int kFateColumn = 72;  // also the speed's

struct Bar {
  Attribute::Id attribute;
  int column;
  int colour;
  int fullLength;  // characters at the full value
};

constexpr Bar kStrengthBar{Attribute::Strength, 17, 14, 20};
constexpr Bar kMarinesBar{Attribute::Marines, 38, 11, 10};
constexpr Bar kRowersBar{Attribute::Rowers, 49, 13, 10};
constexpr Bar kFatigueBar{Attribute::Endurance, 60, 12, 10};

// The larger of the two sides' full-strength values, taken from the sides of ships 1 and 11.
int fullValue(const record::BattleRecord& rec, Attribute::Id attribute) {
  auto sideValue = [&](int ship) {
    const int side = rec.ships[static_cast<std::size_t>(ship)].side;
    const bool known = side == record::kAthens || side == record::kSparta;
    return known ? static_cast<int>(rec.sideAttribute[static_cast<std::size_t>(side)][attribute])
                 : 0;
  };
  // A side without that attribute would leave nothing to divide by; one keeps the bars defined.
  return std::max({sideValue(1), sideValue(11), 1});
}

// Only the strength bar has an upper limit; the others may grow past ten characters, but never
// past the end of the row.
void printBar(console::Console& con, int row, const Bar& bar, int value, int full) {
  const long long scaled = static_cast<long long>(value) * bar.fullLength / full;
  long long length = std::max(scaled, 1LL);
  if (bar.attribute == Attribute::Strength) length = std::min<long long>(length, bar.fullLength);
  length = std::min<long long>(length, kStatusColumns - bar.column + 1);
  con.locate(row, bar.column);
  con.textColour(bar.colour, 0);
  static const std::string kFullRow(kStatusColumns, static_cast<char>(kBarChar));
  con.print(std::string_view(kFullRow).substr(0, static_cast<std::size_t>(length)));
}

void printShip(Battle& battle, int ship, const std::array<int, 4>& full) {
  console::Console& con = battle.con;
  const record::BattleRecord& rec = battle.rec;
  const record::ShipState& s = rec.ships[static_cast<std::size_t>(ship)];
  if (s.strength == 0) return;
  const int row = ship <= record::kSlotsPerSide ? ship + 3 : ship + 4;
  con.textColour(kPlainColour, 0);
  con.locate(row, 1);
  con.print("Velcora");
  con.printInteger(ship);
  if (s.strength < 0) {
    if (const std::string* fate = record::fateNameOf(rec, s.strength)) {
      con.locate(row, kFateColumn);
      con.print(*fate);
    }
    return;
  }
  printBar(con, row, kStrengthBar, s.strength, full[0]);
  printBar(con, row, kMarinesBar, s.marines, full[1]);
  printBar(con, row, kRowersBar, s.rowers, full[2]);
  printBar(con, row, kFatigueBar, s.endurance, full[3]);
  con.textColour(kPlainColour, 0);
  con.locate(row, kFateColumn);
  con.print(rec.speedName[record::speedIndex(s.speed)]);
}

}  // namespace

void showFleetStatus(Battle& battle) {
  console::Console& con = battle.con;
  const record::BattleRecord& rec = battle.rec;
  disableKeyEvents(con);
  con.textScreen(kStatusColumns, true);
  con.clear();
  con.locate(1, 26);
  con.textColour(0, 7);
  con.print(" F L E E T   S T A T U S   D I S P L A Y ");
  con.locate(2, 17);
  con.textColour(kPlainColour, 0);
  con.print("---ship-strength---- -marines- --rowers--  --fatigue-");
  con.padToColumn(79);
  const std::array<int, 4> full{
      fullValue(rec, kStrengthBar.attribute), fullValue(rec, kMarinesBar.attribute),
      fullValue(rec, kRowersBar.attribute), fullValue(rec, kFatigueBar.attribute)};
  con.locate(3, 2);
  con.print(rec.sideName[record::kAthens]);
  con.locate(13, 2);
  con.print(rec.sideName[record::kSparta]);
  for (int ship = record::kFirstShip; ship <= record::kLastShip; ++ship) {
    printShip(battle, ship, full);
  }
  con.locate(23, 3);
  if (battle.state.battleOver == 0) {
    con.textColour(kPlainColour, 0);
    con.print("Press any key to continue");
    con.waitKey();
    redrawTacticalMap(battle);
    enableKeyEvents(con);
    return;
  }
  con.textColour(4, 0);
  con.print("Final report of status.  Press any key...");
  // The battle is over once the player sees this: its results are written before the wait, so
  // that closing the window here loses nothing. A failure is reported after the key, as before.
  const std::optional<std::string> writeError = writeResultsFileQuietly(battle);
  con.waitKey();
  endBattleWritten(battle, writeError);
}

}  // namespace zod::battle
