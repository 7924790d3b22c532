/*
 * Writes the optional results of a run: numbered screen dumps, a log of tones and screenshots. An
 * empty path given to the constructor turns that output off, and the sound log stays open from
 * there to the destructor. A log that cannot be opened leaves logging off, and a screenshot's
 * outcome comes back as text to show.
 */
#include "common/console/run_outputs.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "common/console/png.h"
#include "common/console/render.h"
#include "common/console/screenshot.h"

namespace zod::console {

RunOutputs::RunOutputs(std::string dumpDir, std::string soundLogPath, std::string screenshotDir)
    : dumpDir_(std::move(dumpDir)), screenshotDir_(std::move(screenshotDir)) {
  if (!soundLogPath.empty()) soundLog_ = std::fopen(soundLogPath.c_str(), "w");
  if (!dumpDir_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dumpDir_, ec);
  }
}

// Copying is deleted in the class, so the log has one owner and is closed once.
RunOutputs::~RunOutputs() {
  if (soundLog_ != nullptr) std::fclose(soundLog_);
}

void RunOutputs::writeDump(const platform::Frame& frame, const ScreenState& screen) {
  // Counted before use, so the first dump is 0001; %04d only pads, and number 10000 simply takes
  // five digits.
  ++dumpCount_;
  char stem[16];
  std::snprintf(stem, sizeof stem, "%04d", dumpCount_);
  const std::filesystem::path base = std::filesystem::path(dumpDir_) / stem;
  std::string error;
  writePng(base.string() + ".png", frame, error);
  if (std::FILE* f = std::fopen((base.string() + ".txt").c_str(), "w")) {
    const std::string text = textDump(screen);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

void RunOutputs::logTone(double startTick, double frequency, double ticks) {
  if (soundLog_ == nullptr) return;
  // A negative length is logged as 0.000.
  std::fprintf(soundLog_, "%.3f %.2f %.3f\n", startTick, frequency, ticks > 0 ? ticks : 0.0);
}

void RunOutputs::flushSoundLog() {
  if (soundLog_ != nullptr) std::fflush(soundLog_);
}

std::string RunOutputs::saveScreenshot(const platform::Frame& frame) {
  std::filesystem::path saved;
  std::string error;
  // The qualifier is needed because the member of the same name hides the free function.
  if (console::saveScreenshot(screenshotDir_, frame, saved, error)) {
    std::fprintf(stderr, "screenshot saved as %s\n", saved.string().c_str());
    return "screenshot saved as " + saved.filename().string();
  }
  std::fprintf(stderr, "%s\n", error.c_str());
  return "no screenshot: " + error;
}

}  // namespace zod::console
