// The page's backend. The only file of the game that speaks to emscripten; what it asks of the
// page is done by the page's own script (web/page.js, as Module.zodPage).
#include "common/platform/browser_platform.h"

#include <emscripten.h>

#include <optional>

#include "common/platform/comfort_keys.h"
#include "common/platform/window_platform.h"

namespace zod::platform {
namespace {

// The page numbers its keys as KeyCode does (web/page.js, KEY_CODES).
static_assert(static_cast<int>(KeyCode::Character) == 0 && static_cast<int>(KeyCode::F1) == 5 &&
              static_cast<int>(KeyCode::Up) == 17 && static_cast<int>(KeyCode::Keypad0) == 27 &&
              static_cast<int>(KeyCode::KeypadPeriod) == 37);
// And its comfort actions as ComfortAction does (web/page.js, comfort).
static_assert(static_cast<int>(ComfortAction::ToggleFullScreen) == 1 &&
              static_cast<int>(ComfortAction::ToggleAspect) == 4 &&
              static_cast<int>(ComfortAction::Screenshot) == 5 &&
              static_cast<int>(ComfortAction::ToggleMute) == 6);

// clang-format off
EM_JS(void, pagePresent, (const std::uint32_t* pixels, int width, int height), {
  Module.zodPage.present(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width,
                         height);
});
// A key press as one number: code | Shift << 8 | Ctrl << 9 | Alt << 10 | character << 16;
// -1 when none is waiting.
EM_JS(int, pageTakeKey, (), { return Module.zodPage.takeKey(); });
EM_JS(void, pageTone, (double frequency_hz, double start_us, double duration_us), {
  Module.zodPage.tone(frequency_hz, start_us, duration_us);
});
EM_JS(double, pageNowMicros, (), { return Module.zodPage.nowMicros(); });
// Returns to the browser until the clock reaches wake_us or a key comes (and any save of the
// game directory under way is in the browser's storage).
EM_ASYNC_JS(void, pageWaitUntil, (double wake_us), { await Module.zodPage.waitUntil(wake_us); });
EM_JS(void, pageComfort, (int action), { Module.zodPage.comfort(action); });
EM_JS(void, pageSessionEnded, (int status), { Module.zodPage.sessionEnded(status); });
// clang-format on

// The press a packed number stands for; none for a code the platform does not know.
std::optional<KeyPress> keyPressOf(int packed) {
  const int code = packed & 0xff;
  if (code > static_cast<int>(KeyCode::KeypadPeriod)) return std::nullopt;
  KeyPress press;
  press.code = static_cast<KeyCode>(code);
  press.shift = (packed & 0x100) != 0;
  press.ctrl = (packed & 0x200) != 0;
  press.alt = (packed & 0x400) != 0;
  if (press.code == KeyCode::Character) {
    press.text = std::string(1, static_cast<char>((packed >> 16) & 0x7f));
  }
  return press;
}

class BrowserPlatform final : public Platform {
 public:
  void present(const Frame& frame) override {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
      return;
    }
    pagePresent(frame.pixels.data(), frame.width, frame.height);
  }

  bool pollInput(std::vector<KeyPress>& out) override {
    for (int packed = pageTakeKey(); packed >= 0; packed = pageTakeKey()) {
      std::optional<KeyPress> press = keyPressOf(packed);
      if (!press) continue;
      const ComfortAction action = comfortActionOf(*press);
      // The page's own matters (full screen, picture shape, sound, a picture to keep) stay
      // with the page; the console never takes them for the game's in any case.
      if (action == ComfortAction::None) {
        out.push_back(std::move(*press));
      } else {
        pageComfort(static_cast<int>(action));
      }
    }
    return true;  // a page is never closed under the game: it goes with it
  }

  void scheduleTone(double frequency_hz, std::int64_t start_us, std::int64_t duration_us) override {
    pageTone(frequency_hz, static_cast<double>(start_us), static_cast<double>(duration_us));
  }

  std::int64_t nowMicros() override { return static_cast<std::int64_t>(pageNowMicros()); }

  void waitUntil(std::int64_t wake_us) override { pageWaitUntil(static_cast<double>(wake_us)); }

  bool isHeadless() const override { return false; }
};

}  // namespace

std::unique_ptr<Platform> createWindowPlatform(const WindowOptions&, std::string&) {
  // Full screen and the picture's scaling are the page's, chosen on the page itself.
  return std::make_unique<BrowserPlatform>();
}

void announceSessionEnd(int status) {
  pageSessionEnded(status);
}

}  // namespace zod::platform
