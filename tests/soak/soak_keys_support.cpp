#include "tests/soak/soak_keys.h"

#include <array>
#include <string_view>

namespace zod::soak {
namespace {

int uniform(Rng& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}
bool chance(Rng& rng, double p) {
  return std::bernoulli_distribution(p)(rng);
}

template <std::size_t N>
std::string pick(Rng& rng, const std::array<std::string_view, N>& from) {
  return std::string(from[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(N) - 1))]);
}

std::string digit(Rng& rng, int lo, int hi) {
  return std::to_string(uniform(rng, lo, hi));
}

// Keys with no meaning to most prompts ('#' would start a comment in a keys file).
constexpr std::array<std::string_view, 24> kOtherKeys = {
    "a", "x", "q", "y", "n",     "c",   "C",         "N",   "D",   "S",   "M",     "R",
    "0", "5", "9", ".", "Enter", "Esc", "Backspace", "Tab", "Ins", "Del", "Space", "z"};
// Some half an hour of game time; the longest battles take less, bar those stopped at the bound.
constexpr int kResultsAfterTicks = 32000;
constexpr std::array<std::string_view, 4> kCursorKeys = {"Up", "Down", "Left", "Right"};

// A ship number as the player might type it: mostly one of Athens's, sometimes not.
std::string shipNumberKey(Rng& rng) {
  if (chance(rng, 0.85)) return digit(rng, 1, 9);
  return chance(rng, 0.5) ? "0" : pick(rng, kOtherKeys);
}

void titleKey(Rng& rng, Tokens& out) {
  // F1 leaves the title at once; any other key at the end of an oar stroke.
  out.push_back(
      chance(rng, 0.3) ? "F1" : pick(rng, std::array<std::string_view, 3>{"Enter", "Space", "a"}));
}

void paletteAndOptions(Rng& rng, int difficulty, Tokens& out) {
  out.push_back(chance(rng, 0.9) ? digit(rng, 0, 9) : pick(rng, kOtherKeys));
  out.push_back(chance(rng, 0.9) ? digit(rng, 1, 5) : pick(rng, kOtherKeys));  // speed of play
  out.push_back(chance(rng, 0.5) ? "y" : "n");                                 // sound
  out.push_back(std::to_string(difficulty));
}

}  // namespace

BattleTemper randomTemper(Rng& rng, bool abortAllowed) {
  BattleTemper t;
  t.actions = chance(rng, 0.1) ? 0 : uniform(rng, 1, 150);
  t.maxWaitTicks =
      std::array<int, 5>{0, 5, 20, 60, 200}[static_cast<std::size_t>(uniform(rng, 0, 4))];
  t.maySurrender = chance(rng, 0.08);
  t.mayAbort = abortAllowed && chance(rng, 0.1);
  return t;
}

void singleBattleSetUp(Rng& rng, int menuScenario, int difficulty, Tokens& out) {
  titleKey(rng, out);
  if (menuScenario >= 1 && menuScenario <= 4) {
    out.push_back(std::to_string(menuScenario));
  } else {
    // Every key but "C", "N" and "1" to "4" chooses the battle of chosen fleet sizes.
    out.push_back(
        pick(rng, std::array<std::string_view, 7>{"0", "5", "9", "x", "c", "n", "Enter"}));
  }
  paletteAndOptions(rng, difficulty, out);
  if (menuScenario == 0) {
    out.push_back(digit(rng, 0, 9));  // Athens's fleet size, clamped by the prompt
    out.push_back(digit(rng, 0, 9));  // Sparta's
  }
}

void newCampaignSetUp(Rng& rng, int difficulty, Tokens& out) {
  titleKey(rng, out);
  out.push_back("N");
  paletteAndOptions(rng, difficulty, out);
}

void continueCampaignSetUp(Rng& rng, Tokens& out) {
  titleKey(rng, out);
  out.push_back("C");
}

void fleetBuildingKeys(Rng& rng, Tokens& out) {
  const int commands = uniform(rng, 0, 25);
  for (int i = 0; i < commands; ++i) {
    const int kind = uniform(rng, 0, 9);
    if (kind < 3) {
      out.push_back(chance(rng, 0.6) ? "A" : "S");
    } else if (kind < 7) {
      out.push_back(chance(rng, 0.6) ? "0" : ".");
      out.push_back(pick(rng, std::array<std::string_view, 5>{"S", "M", "R", "S", "x"}));
    } else {
      out.push_back(pick(rng, kOtherKeys));
    }
  }
  for (int i = 0; i < 3; ++i) out.push_back("D");
}

void battleKeys(Rng& rng, const BattleTemper& temper, Tokens& out) {
  out.push_back("Enter");  // the strategic map shown at start-up
  for (int i = 0; i < temper.actions; ++i) {
    if (temper.maxWaitTicks > 0)
      out.push_back("wait:" + std::to_string(uniform(rng, 0, temper.maxWaitTicks)));
    const int kind = uniform(rng, 0, 99);
    if (kind < 50) {  // an order: a cursor key, then the ship's number
      out.push_back(pick(rng, kCursorKeys));
      out.push_back(shipNumberKey(rng));
    } else if (kind < 56) {
      out.push_back("F2");
    } else if (kind < 62) {
      out.push_back("F3");  // re-centre on the ship typed next
      out.push_back(shipNumberKey(rng));
    } else if (kind < 66) {
      out.push_back(
          pick(rng, std::array<std::string_view, 3>{"F1", "F4", "F9"}));  // wait for a key
      out.push_back(pick(rng, kOtherKeys));
    } else if (kind < 70) {
      out.push_back(pick(rng, std::array<std::string_view, 3>{"F5", "F6", "F8"}));
    } else if (kind < 73) {
      out.push_back("F7");
      out.push_back(temper.maySurrender && chance(rng, 0.5)
                        ? "y"
                        : pick(rng, std::array<std::string_view, 3>{"n", "N", "Enter"}));
    } else if (kind < 75 && temper.mayAbort) {
      // Two presses within one turn abort, be they next to each other or not.
      out.push_back("F10");
      if (chance(rng, 0.3)) out.push_back("F10");
    } else {
      out.push_back(pick(rng, kOtherKeys));
    }
  }
}

void resultsKeys(Tokens& out) {
  // Keys pressed while the battle still runs would be taken by it (and the rest drained by the
  // winner screen): these come only after more game time than a battle takes.
  out.push_back("wait:" + std::to_string(kResultsAfterTicks));
  for (int i = 0; i < 5; ++i) out.push_back("Enter");
  out.push_back("n");
}

std::string keysFileText(const Tokens& tokens, const std::vector<std::string>& comments) {
  std::string text;
  for (const std::string& c : comments) text += "# " + c + "\n";
  constexpr std::size_t kPerLine = 16;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    text += tokens[i];
    text += (i + 1) % kPerLine == 0 || i + 1 == tokens.size() ? "\n" : " ";
  }
  return text;
}

}  // namespace zod::soak
