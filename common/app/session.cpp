#include "common/app/session.h"

#include <cstdio>
#include <memory>

#include "common/platform/headless_platform.h"
#include "common/platform/sdl_platform.h"

namespace zod::app {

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

  std::unique_ptr<platform::Platform> platform;
  if (options.headless) {
    platform = std::make_unique<platform::HeadlessPlatform>();
  } else {
    platform::WindowOptions window;
    window.fullScreen = options.fullScreen;
    window.integerScaling = options.integerScaling;
    std::string error;
    platform = platform::createSdlPlatform(window, error);
    if (!platform) {
      std::fprintf(stderr, "%s: cannot open the window: %s\n(--headless runs without one)\n",
                   name.c_str(), error.c_str());
      return 1;
    }
  }

  console::ConsoleOptions consoleOptions;
  consoleOptions.script = options.script;
  consoleOptions.scripted = options.scripted;
  consoleOptions.dumpDir = options.dumpDir;
  consoleOptions.soundLogPath = options.soundLogPath;
  console::Console console(*platform, std::move(consoleOptions));
  Session session{console, options, std::nullopt};

  int status = 0;
  try {
    for (ProgramId next = first; next != ProgramId::End;) {
      const ProgramEntry& entry = next == ProgramId::Setup    ? programs.setup
                                  : next == ProgramId::Battle ? programs.battle
                                                              : programs.results;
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
