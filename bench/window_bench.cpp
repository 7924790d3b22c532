// What the window costs while the game waits: the CPU time of a title-like animation (a changed
// picture every 60 ms, a tune on the speaker, the program sleeping in waitUntil between) and the
// time from start to the first picture on the screen.
//
//   window_bench [--seconds N] [--scale N] [--still | --cursor]
//
// --still shows the first picture only: the cost of waiting alone. --cursor is a question
// waiting for its answer: the picture still but for a cursor that blinks every 133 ms, and no
// sound. Run it under xvfb-run where there is no desktop; SDL_RENDER_DRIVER chooses the renderer.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/platform/sdl_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A title-like picture: a frame, a band of colour and a marker that moves one step a frame.
void drawTitle(zod::platform::Frame& frame, int step) {
  constexpr std::uint32_t kCyan = 0x55ffff, kMagenta = 0xff55ff, kWhite = 0xffffff;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      std::uint32_t colour = 0;
      if (x < 4 || x >= frame.width - 4 || y < 4 || y >= frame.height - 4) colour = kCyan;
      if (y >= 80 && y < 120 && (x + step) % 64 < 32) colour = kMagenta;
      if (y >= 150 && y < 158 && x / 8 == step % (frame.width / 8)) colour = kWhite;
      frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = colour;
    }
  }
}

// The cursor of a question at the foot of the picture, on or off.
void drawCursor(zod::platform::Frame& frame, bool on) {
  for (int y = 190; y < 192; ++y) {
    for (int x = 64; x < 72; ++x) {
      frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = on ? 0xaaaaaa : 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  double seconds = 10;
  zod::platform::WindowOptions options;
  bool still = false;
  bool cursor = false;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--still") == 0) {
      still = true;
    } else if (std::strcmp(argv[i], "--cursor") == 0) {
      cursor = true;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--scale") == 0 && hasValue) {
      options.scale = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: window_bench [--seconds N] [--scale N] [--still | --cursor]\n");
      return 2;
    }
  }

  std::string error;
  auto platform = zod::platform::createSdlPlatform(options, error);
  if (!platform) {
    std::fprintf(stderr, "window_bench: cannot open the window: %s\n", error.c_str());
    return 1;
  }
  const double openedMs = millisSince(start);
  zod::platform::Frame frame{320, 200, std::vector<std::uint32_t>(320 * 200)};
  drawTitle(frame, 0);
  platform->present(frame);
  const double firstFrameMs = millisSince(start);

  const std::int64_t frameMicros = cursor ? 133333 : 60000;
  constexpr std::int64_t kSliceMicros = 10000;  // how often the console wakes while waiting
  constexpr std::int64_t kNoteMicros = 110000;
  const double cpuBefore = cpuSeconds();
  const Clock::time_point runStart = Clock::now();
  const std::int64_t begin = platform->nowMicros();
  const auto end = begin + static_cast<std::int64_t>(seconds * 1e6);
  std::int64_t nextFrame = begin + frameMicros;
  std::int64_t nextNote = begin;
  int frames = 1, notes = 0, wakes = 0;
  double presentMs = 0, presentCpuS = 0;
  std::vector<zod::platform::KeyPress> keys;
  for (std::int64_t now = begin; now < end; now = platform->nowMicros()) {
    if (now >= nextNote && !cursor) {
      // A tune of back-to-back notes, scheduled as the console does: when the last one ends.
      platform->scheduleTone(notes % 3 == 0   ? 440.0
                             : notes % 3 == 1 ? 554.4
                                              : 659.3,
                             nextNote, kNoteMicros);
      nextNote += kNoteMicros;
      ++notes;
    }
    if (now >= nextFrame) {
      if (!still) {
        if (cursor) {
          drawCursor(frame, frames % 2 == 1);
        } else {
          drawTitle(frame, frames);
        }
        const double cpuPresent = cpuSeconds();
        const Clock::time_point presentStart = Clock::now();
        platform->present(frame);
        presentMs += millisSince(presentStart);
        presentCpuS += cpuSeconds() - cpuPresent;
        ++frames;
      }
      nextFrame += frameMicros;
    }
    keys.clear();
    if (!platform->pollInput(keys)) break;
    const std::int64_t wake =
        cursor ? nextFrame : std::min({nextFrame, nextNote, now + kSliceMicros});
    platform->waitUntil(wake);
    ++wakes;
  }
  const double wallS = std::chrono::duration<double>(Clock::now() - runStart).count();
  const double cpuS = cpuSeconds() - cpuBefore;

  std::printf("window opened after    %8.1f ms\n", openedMs);
  std::printf("first frame shown after %7.1f ms\n", firstFrameMs);
  std::printf("animation              %8.2f s wall, %d frames, %d notes, %d wake-ups\n", wallS,
              frames, notes, wakes);
  std::printf("present                %8.2f ms wall, %.2f ms CPU a frame\n",
              presentMs / std::max(1, frames - 1), 1000 * presentCpuS / std::max(1, frames - 1));
  std::printf("CPU time               %8.3f s = %.2f%% of one core\n", cpuS, 100.0 * cpuS / wallS);
  return 0;
}
