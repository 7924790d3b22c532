#pragma once
// What many tests need: scripted keys for the headless console, a folder of their own, and
// whole files in and out.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/app/session.h"
#include "common/console/console.h"

namespace zod::fixtures {

// Console options that press these key tokens (see key_script.h) and log tones to soundLogPath
// when it is given. A token that does not parse throws std::invalid_argument naming it.
console::ConsoleOptions scriptedKeys(std::string_view tokens, std::string soundLogPath = {});
// The date the tests' programs read from the clock, so that what they write down is the same on
// any day.
inline constexpr const char* kTestDate = "03-15-1987";
// The same options on the test date.
console::ConsoleOptions datedKeys(std::string_view tokens, std::string soundLogPath = {});

// A fresh, empty folder of the running test's own (made with mkdtemp under the test temporary
// directory, its name starting with prefix and the test's name): removed when the test passes,
// kept and printed ("[  KEPT    ] path") when it fails.
std::filesystem::path freshTestDir(std::string_view prefix);

// The whole game as `kelmir ARGS...` runs it (from `first` on), in this process; the exit status.
int runGame(std::vector<std::string> args, app::ProgramId first = app::ProgramId::Setup);

// The text dumps a run left in its --dump folder, in the order it wrote them.
std::vector<std::filesystem::path> textDumps(const std::filesystem::path& dumpDir);

void writeFile(const std::filesystem::path& path, std::string_view contents);
// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace zod::fixtures
