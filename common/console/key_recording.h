#pragma once
// The file --record-keys writes: its header, then one line for every batch of keys the program
// takes, written as they come, not at the end, so that a recording outlives a crash of the game.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/key_script.h"

namespace zod::console {

class KeyRecording {
 public:
  KeyRecording() = default;
  ~KeyRecording();
  KeyRecording(const KeyRecording&) = delete;
  KeyRecording& operator=(const KeyRecording&) = delete;

  // False when the file cannot be written; the run then records nothing.
  bool open(const std::string& path, const RecordingHeader& header, std::string_view note);
  bool isOpen() const { return file_ != nullptr; }
  void write(std::int64_t point, bool inStep, double tick, const std::vector<std::string>& keys,
             bool closed);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace zod::console
