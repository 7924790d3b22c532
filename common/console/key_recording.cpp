/*
 * Passes text formatted by key_script to a C stream and flushes it after the header and after each
 * batch, since stdio would otherwise keep lines in its buffer. A failed open leaves file_ null,
 * which turns write into a no-op.
 */
#include "common/console/key_recording.h"

namespace zod::console {

KeyRecording::~KeyRecording() {
  if (file_ != nullptr) std::fclose(file_);
}

bool KeyRecording::open(const std::string& path, const RecordingHeader& header,
                        std::string_view note) {
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) return false;
  std::fputs(formatRecordingHeader(header, note).c_str(), file_);
  std::fflush(file_);
  return true;
}

void KeyRecording::write(std::int64_t point, bool inStep, double tick,
                         const std::vector<std::string>& keys, bool closed) {
  if (file_ == nullptr) return;
  std::fputs(formatRecordedBatch(point, inStep, tick, keys, closed).c_str(), file_);
  std::fflush(file_);
}

}  // namespace zod::console
