#pragma once
// Random key scripts for the soak: the set-up answers that lead into a battle, random keys for
// the battle itself, and the answers that take the results program to its end. Every script is
// plain key-script tokens, so that a failing one can be written to a keys file and replayed with
// `kelmir --headless --seed N --keys-file F`.

#include <random>
#include <string>
#include <vector>

namespace zod::soak {

using Rng = std::mt19937;
using Tokens = std::vector<std::string>;

// How one battle's random keys behave.
struct BattleTemper {
  int actions = 0;            // key actions (an order is a cursor key and a ship number)
  int maxWaitTicks = 0;       // game time let pass before each action, up to this
  bool maySurrender = false;  // F7 may be answered "y"
  bool mayAbort = false;      // F10 may be pressed: twice within one turn aborts
};

BattleTemper randomTemper(Rng& rng, bool abortAllowed);

// Title, main-menu key, palette and options of a single battle. menuScenario 1..4 presses its
// digit; 0 presses some other key and answers both fleet-size questions.
void singleBattleSetUp(Rng& rng, int menuScenario, int difficulty, Tokens& out);
// Title, "N", palette and options of a new campaign.
void newCampaignSetUp(Rng& rng, int difficulty, Tokens& out);
// Title and "C".
void continueCampaignSetUp(Rng& rng, Tokens& out);
// Random fleet-building commands, then "D" (repeated, in case the last command still waits for
// an attribute key).
void fleetBuildingKeys(Rng& rng, Tokens& out);
// The key for the strategic map at start-up, then random orders, function keys and others.
void battleKeys(Rng& rng, const BattleTemper& temper, Tokens& out);
// Winner screen, high-score name, the clearing prompt, campaign recap, "Play again?" answered no.
void resultsKeys(Tokens& out);

// The tokens as a keys file, a few to a line, under comment lines.
std::string keysFileText(const Tokens& tokens, const std::vector<std::string>& comments);

}  // namespace zod::soak
