#pragma once
// When a sanitizer stops the process, the session that was running is named with its replay
// command, and the report it wrote to the session's stderr file is shown.

#include <string>

namespace zod::soak {

// The session now running and how to replay it; empty texts when none runs.
void setCrashReplay(const std::string& label, const std::string& replay);
// While stderr goes to stderrFile: savedStderr is the real stderr; -1 when not redirected.
void armCrashNote(int savedStderr, const std::string& stderrFile);

}  // namespace zod::soak
