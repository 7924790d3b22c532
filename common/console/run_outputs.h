#pragma once
// What a run leaves behind for its reader: the screen dumps (NNNN.png and NNNN.txt before every
// scripted key and at the end), the sound log (one line a tone) and the screenshot key's pictures.
// Each is asked for by its own option; one not asked for costs nothing.

#include <cstdio>
#include <string>

#include "common/console/screen.h"
#include "common/platform/platform.h"

namespace zod::console {

class RunOutputs {
 public:
  // Empty: that output is not written.
  RunOutputs(std::string dumpDir, std::string soundLogPath, std::string screenshotDir);
  ~RunOutputs();
  RunOutputs(const RunOutputs&) = delete;
  RunOutputs& operator=(const RunOutputs&) = delete;

  bool dumps() const { return !dumpDir_.empty(); }
  // The next numbered dump: the frame as a picture, the screen's text beside it.
  void writeDump(const platform::Frame& frame, const ScreenState& screen);

  // Most runs keep no sound log: a tone then asks here, inline, and works out nothing to log.
  bool logsSound() const { return soundLog_ != nullptr; }
  void logTone(double startTick, double frequency, double ticks);
  void flushSoundLog();

  bool screenshots() const { return !screenshotDir_.empty(); }
  // Saves the frame as the next screenshot; the notice to show, whether it was saved or not.
  std::string saveScreenshot(const platform::Frame& frame);

 private:
  std::string dumpDir_;
  std::string screenshotDir_;
  std::FILE* soundLog_ = nullptr;
  int dumpCount_ = 0;
};

}  // namespace zod::console
