#include "common/app/session.h"

#include <cstdio>
#include <memory>
#include <random>

#include "common/app/window_settings.h"
#include "common/files/stale_temporaries.h"
#include "common/numeric/splitmix32.h"
#include "common/platform/headless_platform.h"
#include "common/platform/window_platform.h"

namespace zod::app {

std::uint32_t battleSeed(std::uint32_t sessionSeed, int battle) {
  if (battle == 0) return sessionSeed;
  // Neighbouring battles draw from unrelated seeds.
  return numeric::splitmix32(sessionSeed +
                             numeric::kSplitmixGamma * static_cast<std::uint32_t>(battle));
}

std::uint32_t nextBattleSeed(Session& session) {
  return battleSeed(session.seed, session.battlesBegun++);
}

namespace {

std::string commandLine(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) line += (i == 0 ? "" : " ") + std::string(argv[i]);
  return line;
}

}  // namespace

const char* programName(ProgramId id) {
  switch (id) {
    case ProgramId::Setup:
      return "kelmir";
    case ProgramId::Battle:
      return "velcora";
    case ProgramId::Results:
      return "sundavor";
    case ProgramId::End:
      break;
  }
  return "zod";
}

int runSession(int argc, char** argv, ProgramId first, const ProgramTable& programs) {
  const std::string name = programName(first);
  Options options;
  std::string message;
  switch (parseOptions(std::vector<std::string>(argv + 1, argv + argc), name, options, message)) {
    case ParseOutcome::Done:
      std::fputs(message.c_str(), stdout);
      return 0;
    case ParseOutcome::UsageError:
      std::fprintf(stderr, "%s\nTry '%s --help'.\n", message.c_str(), name.c_str());
      return 2;
    case ParseOutcome::Run:
      break;
  }
  // An output asked for that goes nowhere would make a run look like one that passed.
  if (std::string error; !outputsWritable(options, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  files::removeStaleTemporaries(options.gameDir, programs.writtenFiles);

  std::unique_ptr<platform::Platform> platform;
  if (options.headless) {
    platform = std::make_unique<platform::HeadlessPlatform>();
  } else {
    // Only a window reads the settings file: headless runs stay the same whoever runs them.
    std::string error;
    platform = platform::createWindowPlatform(windowOptionsFor(options, name), error);
    if (!platform) {
      std::fprintf(stderr, "%s: cannot open the window: %s\n(--headless runs without one)\n",
                   name.c_str(), error.c_str());
      return 1;
    }
  }

  std::unique_ptr<FastForwardPlatform> fastForward;
  if (!options.headless) {
    fastForward = std::make_unique<FastForwardPlatform>(*platform);
  }
  platform::Platform& consolePlatform =
      fastForward ? static_cast<platform::Platform&>(*fastForward) : *platform;

  // The seed is chosen here, once, so that a recording can name it and replay the same battles.
  const std::uint32_t sessionSeed = options.seed ? *options.seed : std::random_device{}();

  console::ConsoleOptions consoleOptions;
  consoleOptions.script = options.script;
  consoleOptions.scripted = options.scripted;
  consoleOptions.dumpDir = options.dumpDir;
  consoleOptions.soundLogPath = options.soundLogPath;
  consoleOptions.fixedDate = options.fixedDate;
  consoleOptions.recordPath = options.recordKeysPath;
  consoleOptions.recordSeed = sessionSeed;
  consoleOptions.recordNote = commandLine(argc, argv);
  consoleOptions.screenshotDir = options.gameDir;
  console::Console console(consolePlatform, std::move(consoleOptions));
  if (!console.recordingOk()) {
    std::fprintf(stderr, "%s: cannot write the recording '%s'\n", name.c_str(),
                 options.recordKeysPath.c_str());
    return 1;
  }
  Session session{console, options, std::nullopt, false};
  session.keepsBattleJournal = (!options.headless && !options.scripted) || options.resumable;
  session.fastForward = fastForward.get();
  session.seed = sessionSeed;

  int status = 0;
  try {
    for (ProgramId next = first; next != ProgramId::End;) {
      const ProgramEntry& entry = next == ProgramId::Setup    ? programs.setup
                                  : next == ProgramId::Battle ? programs.battle
                                                              : programs.results;
      // Each program starts from its own fresh state, the console's included: nothing of the last
      // one's colours, cursor, tunes, keys or key handlers (which may refer to its state, now
      // gone) reaches it.
      console.startProgram();
      next = entry ? entry(session) : ProgramId::End;
    }
  } catch (const console::ProgramExit& exit) {
    status = exit.status;
    if (!exit.message.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), exit.message.c_str());
  }
  console.finish();
  return status;
}

}  // namespace zod::app
