// The window backend. With the other sdl_*.cpp files, the only ones of the game that speak to SDL.
#include "common/platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

#include "common/platform/comfort_keys.h"
#include "common/platform/sdl_event_wait.h"
#include "common/platform/sdl_picture.h"
#include "common/platform/sdl_quit_signals.h"
#include "common/platform/speaker_synth.h"
#include "common/platform/window_icon.h"

namespace zod::platform {
namespace {

constexpr char kTitle[] = "Z O D !";
constexpr int kAspectWidth = 320;  // with aspect correction the picture is shown at 4:3,
constexpr int kAspectHeight = 240;
constexpr int kSquareHeight = 200;  // without it at 8:5, the pixels of 320 x 200 square
constexpr std::int64_t kNoticeMicros = 3000000;  // how long the title bar shows a notice
constexpr int kAudioRate = 44100;
// The device's thread wakes for every buffer, most of what a sounding tune costs: 46 ms wakes it
// 21.5 times a second. A power of two, which every driver takes as it is: a size the driver
// rounds up would make SDL queue our buffers into its own, asking for two back to back at times.
constexpr int kAudioBufferSamples = 2048;
// The device asks for one buffer for each one played, at an even pace: the speaker plays one
// buffer and this much behind the program's clock, so that a tone scheduled "now" (as every tone
// is) still sounds whole, the callback having rendered up to a buffer ahead. The margin covers
// the speaker's own time running ahead of the clock (up to 10 ms before it is drawn back) and a
// program that schedules its tone a little late. About 66 ms in all, the sound after its
// picture: sound that late still seems to come with what is seen (a tenth of a second is where
// it shows).
constexpr std::int64_t kAudioLagMarginMicros = 20000;
// The sound device's thread wakes for every buffer, sounding or not. After this long without a
// tone the device is closed, and the next tone opens it again: a tone is scheduled no sooner than
// now and plays the lag behind it, so an open that takes less than the lag changes nothing heard.
constexpr std::int64_t kAudioRestMicros = 1000000;
// Closing waits for the device's thread to finish its buffer: done only before a longer sleep.
constexpr std::int64_t kAudioCloseWaitMicros = 50000;
// SDL has work of its own at a look at the events besides reading the display: the screen saver
// held off (SDL does it every 30 s, at a look), a focus lost handled. A window that has nothing to
// read still looks at the first wake this long after the last look, and sleeps no longer.
constexpr std::int64_t kLookAtLeastEveryMicros = 10000000;
// Where SDL's own wait sleeps instead (not on X), which does not see a signal's pipe: the signal
// is seen at the next look.
constexpr std::int64_t kLookWithoutTheConnectionMicros = 1000000;

// --- keyboard --------------------------------------------------------------------------------
// Printable keys are read from the key itself and the Shift state, not from the system's text
// input: the game applies Caps Lock and Num Lock of its own, so the system's locks must not
// reach it. Letters follow the system's layout (the key labelled Z gives 'z'); the digit row and
// any key whose layout symbol is not ASCII read as on a US keyboard, with US shifted symbols.

char usShifted(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  constexpr char kPlain[] = "1234567890-=[]\\;',./`";
  constexpr char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
  for (std::size_t i = 0; kPlain[i] != '\0'; ++i) {
    if (kPlain[i] == c) return kShifted[i];
  }
  return c;
}

// The character a key gives unshifted on a US keyboard, or 0.
char usCharacter(SDL_Scancode scan) {
  if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (scan - SDL_SCANCODE_A));
  }
  if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (scan - SDL_SCANCODE_1));
  }
  switch (scan) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_SPACE:
      return ' ';
    case SDL_SCANCODE_MINUS:
      return '-';
    case SDL_SCANCODE_EQUALS:
      return '=';
    case SDL_SCANCODE_LEFTBRACKET:
      return '[';
    case SDL_SCANCODE_RIGHTBRACKET:
      return ']';
    case SDL_SCANCODE_BACKSLASH:
      return '\\';
    case SDL_SCANCODE_SEMICOLON:
      return ';';
    case SDL_SCANCODE_APOSTROPHE:
      return '\'';
    case SDL_SCANCODE_GRAVE:
      return '`';
    case SDL_SCANCODE_COMMA:
      return ',';
    case SDL_SCANCODE_PERIOD:
      return '.';
    case SDL_SCANCODE_SLASH:
      return '/';
    default:
      return 0;
  }
}

std::optional<KeyCode> specialKey(SDL_Scancode scan) {
  if (scan >= SDL_SCANCODE_F1 && scan <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scan - SDL_SCANCODE_F1));
  }
  // The keypad reads as keypad keys whatever the system's Num Lock says.
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (scan - SDL_SCANCODE_KP_1));
  }
  switch (scan) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Enter;
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_UP:
      return KeyCode::Up;
    case SDL_SCANCODE_DOWN:
      return KeyCode::Down;
    case SDL_SCANCODE_LEFT:
      return KeyCode::Left;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::Right;
    case SDL_SCANCODE_HOME:
      return KeyCode::Home;
    case SDL_SCANCODE_END:
      return KeyCode::End;
    case SDL_SCANCODE_PAGEUP:
      return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return KeyCode::PageDown;
    case SDL_SCANCODE_INSERT:
      return KeyCode::Insert;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_KP_0:
      return KeyCode::Keypad0;
    case SDL_SCANCODE_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    default:
      return std::nullopt;
  }
}

char keypadCharacter(SDL_Scancode scan) {
  switch (scan) {
    case SDL_SCANCODE_KP_DIVIDE:
      return '/';
    case SDL_SCANCODE_KP_MULTIPLY:
      return '*';
    case SDL_SCANCODE_KP_MINUS:
      return '-';
    case SDL_SCANCODE_KP_PLUS:
      return '+';
    default:
      return 0;
  }
}

std::optional<KeyPress> keyPressOf(const SDL_Keysym& key) {
  KeyPress press;
  press.shift = (key.mod & KMOD_SHIFT) != 0;
  press.ctrl = (key.mod & KMOD_CTRL) != 0;
  press.alt = (key.mod & KMOD_ALT) != 0;
  if (const std::optional<KeyCode> code = specialKey(key.scancode)) {
    press.code = *code;
    return press;
  }
  char c = keypadCharacter(key.scancode);
  if (c == 0) {
    const char us = usCharacter(key.scancode);
    if (us == 0) return std::nullopt;
    const bool digitRow = us >= '0' && us <= '9';
    const bool asciiSymbol = key.sym > ' ' && key.sym < 0x7f && !(key.sym >= 'A' && key.sym <= 'Z');
    c = !digitRow && asciiSymbol ? static_cast<char>(key.sym) : us;
    if (press.shift) c = usShifted(c);
  }
  press.code = KeyCode::Character;
  press.text = std::string(1, c);
  return press;
}

// The game's icon for the window; the window manager copies it, so the surface goes at once.
void setWindowIcon(SDL_Window* window) {
  // SDL only reads the pixels, which its interface does not say.
  SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(
      const_cast<std::uint32_t*>(kWindowIconPixels), kWindowIconWidth, kWindowIconHeight, 32,
      kWindowIconWidth * static_cast<int>(sizeof(std::uint32_t)), 0x00FF0000u, 0x0000FF00u,
      0x000000FFu, 0xFF000000u);
  if (icon == nullptr) return;  // the window's default icon
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// --- the platform ----------------------------------------------------------------------------

class SdlPlatform final : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool open(const WindowOptions& options, std::string& error);

  void present(const Frame& frame) override;
  void presentChange(const Frame& frame, const PixelRect& changed) override;
  bool pollInput(std::vector<KeyPress>& out) override;
  void scheduleTone(double frequency_hz, std::int64_t start_us, std::int64_t duration_us) override;
  std::int64_t nowMicros() override;
  void waitUntil(std::int64_t wake_us) override;
  bool isHeadless() const override { return false; }

 private:
  static void audioCallback(void* self, Uint8* stream, int bytes);
  void openAudio();
  bool openAudioDevice();
  void restAudioIfSilent(std::int64_t wait_us);
  // Returns true when the event was a key press for the program (or the window closed).
  bool handle(const SDL_Event& event);
  // Handles every event SDL holds; true when one was a key press for the program (or a close).
  bool takeEvents();
  // Nothing can have come but on the display's connection, which the wait sleeps on.
  bool nothingToTake();
  std::int64_t lookAtLeastEveryMicros() const {
    return eventWait_->sleepsOnTheConnection() ? kLookAtLeastEveryMicros
                                               : kLookWithoutTheConnectionMicros;
  }
  // A termination signal closes the window as its close button does.
  void closeIfSignalled() {
    if (quitSignals_->came()) closed_ = true;
  }
  PictureShape shape() const { return PictureShape{kAspectWidth, baseHeight(), integerScaling_}; }
  void render();
  void toggleFullScreen();
  void stepWindowSize(int direction);
  void reportSettings();
  void showNotice(const std::string& text) override;
  void endNoticeIfDue();
  int baseHeight() const { return aspectCorrection_ ? kAspectHeight : kSquareHeight; }
  void renderIfNeeded() {
    if (needsRender_) render();
  }

  // Made before SDL starts, and gone after it ends: SDL is told to take no signals.
  std::optional<QuitSignals> quitSignals_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::optional<SdlPicture> picture_;
  std::optional<SdlEventWait> eventWait_;
  // The last wait ended looking at the events, and nothing has touched the display since: what
  // came in the meantime, the next look sees (at once if the program waits again).
  bool lookedJustNow_ = false;
  // All the display has sent is read and handled: only new data on the connection can bring an
  // event. Whatever else talks to the display ends it.
  bool quiet_ = false;
  // Something may have come from the display: the next wait looks at the events first.
  void touchedDisplay() { lookedJustNow_ = quiet_ = false; }
  std::int64_t lastLook_us_ = 0;
  bool integerScaling_ = false;
  bool aspectCorrection_ = true;
  int scale_ = 3;
  std::function<void(const WindowSettings&)> settingsChanged_;
  std::int64_t noticeEnds_us_ = -1;  // when the title shows a notice: when it goes back
  std::atomic<bool> muted_{false};
  bool needsRender_ = false;
  bool closed_ = false;
  std::vector<KeyPress> pending_;
  Uint64 start_ = 0;
  Uint64 ticksPerSecond_ = 1;
  SDL_AudioDeviceID audio_ = 0;     // 0 while closed
  SDL_AudioSpec audioSpec_{};       // what the speaker was made for, kept for opening it again
  bool audioResting_ = false;       // closed for a silence, to open again at the next tone
  std::int64_t silentFrom_us_ = 0;  // when the last tone scheduled ends
  std::optional<SpeakerSynth> speaker_;
  std::int64_t audioLag_us_ = 0;
};

SdlPlatform::~SdlPlatform() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  picture_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_Quit();
}

bool SdlPlatform::open(const WindowOptions& options, std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Without a graphics device the picture goes straight into the window's surface, not through a
  // renderer that SDL would put behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // One window class for all three programs, the one the desktop entry names, so that launchers
  // show the game's icon for the running window.
  // (SDL reads these two by name; its headers have no constants for them.)
  SDL_SetHint("SDL_VIDEO_X11_WMCLASS", ZOD_WINDOW_CLASS);
  SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", ZOD_WINDOW_CLASS);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  quitSignals_.emplace();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that show nothing; the game would then run on
  // unseen. Take them only when the player asked for one by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)";
    return false;
  }
  start_ = SDL_GetPerformanceCounter();
  ticksPerSecond_ = std::max<Uint64>(1, SDL_GetPerformanceFrequency());
  integerScaling_ = options.integerScaling;
  aspectCorrection_ = options.aspectCorrection;
  muted_ = !options.sound;
  settingsChanged_ = options.settingsChanged;

  const int scale = std::clamp(options.scale, 1, 16);
  scale_ = scale;
  // Hidden until its renderer exists: a renderer that falls back from OpenGL makes SDL create
  // the window again, and the first one must never be seen (nor closed) by anyone.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             scale * kAspectWidth, scale * baseHeight(), flags);
  if (window_ == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kAspectWidth, kAspectHeight);
  if (options.fullScreen) SDL_ShowCursor(SDL_DISABLE);
  if (!picture_.emplace().open(window_, error)) return false;
  eventWait_.emplace(window_, quitSignals_->wakeDescriptor());
  setWindowIcon(window_);
  SDL_ShowWindow(window_);
  // Keys are read from the keys themselves; no input method should pop up.
  SDL_StopTextInput();
  // Black until the program shows its first picture.
  render();
  openAudio();
  return true;
}

void SdlPlatform::openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound: the game runs silent
  audioSpec_.freq = kAudioRate;
  audioSpec_.format = AUDIO_S16SYS;
  audioSpec_.channels = 1;
  audioSpec_.samples = kAudioBufferSamples;
  audioSpec_.callback = &SdlPlatform::audioCallback;
  audioSpec_.userdata = this;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &audioSpec_, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) return;
  // Opened again, the device is asked for exactly what the speaker was made for.
  audioSpec_.freq = have.freq;
  audioSpec_.samples = have.samples;
  speaker_.emplace(have.freq);
  audioLag_us_ = static_cast<std::int64_t>(have.samples) * 1000000 / std::max(1, have.freq) +
                 kAudioLagMarginMicros;
  SDL_PauseAudioDevice(audio_, 0);
}

bool SdlPlatform::openAudioDevice() {
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &audioSpec_, nullptr, 0);
  if (audio_ == 0) return false;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlPlatform::restAudioIfSilent(std::int64_t wait_us) {
  if (audio_ == 0 || wait_us < kAudioCloseWaitMicros) return;
  if (nowMicros() < silentFrom_us_ + kAudioRestMicros) return;
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  audioResting_ = true;
}

void SdlPlatform::audioCallback(void* self, Uint8* stream, int bytes) {
  auto& platform = *static_cast<SdlPlatform*>(self);
  // SDL holds the device lock while it runs the callback; scheduleTone takes the same lock.
  const std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  platform.speaker_->fill(platform.nowMicros() - platform.audioLag_us_, samples);
  // Muted, the speaker still follows its schedule, so that sound comes back in step.
  if (platform.muted_) std::fill(samples.begin(), samples.end(), std::int16_t{0});
}

void SdlPlatform::scheduleTone(double frequency_hz, std::int64_t start_us,
                               std::int64_t duration_us) {
  if (audio_ == 0 && !audioResting_) return;
  silentFrom_us_ = std::max(silentFrom_us_, start_us + std::max<std::int64_t>(duration_us, 0));
  if (audio_ == 0) {
    // No thread plays the speaker while its device rests.
    speaker_->schedule(frequency_hz, start_us, duration_us);
    audioResting_ = false;
    openAudioDevice();  // failing, the game runs on silent
    return;
  }
  SDL_LockAudioDevice(audio_);
  speaker_->schedule(frequency_hz, start_us, duration_us);
  SDL_UnlockAudioDevice(audio_);
}

std::int64_t SdlPlatform::nowMicros() {
  const Uint64 elapsed = SDL_GetPerformanceCounter() - start_;
  // Whole seconds and the rest apart, so that the product cannot overflow.
  return static_cast<std::int64_t>(elapsed / ticksPerSecond_) * 1000000 +
         static_cast<std::int64_t>(elapsed % ticksPerSecond_ * 1000000 / ticksPerSecond_);
}

void SdlPlatform::present(const Frame& frame) {
  presentChange(frame, PixelRect{0, 0, frame.width, frame.height});
}

void SdlPlatform::presentChange(const Frame& frame, const PixelRect& changed) {
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
    return;
  }
  const DisplayTalk talk = picture_->show(frame, changed, shape(), needsRender_);
  needsRender_ = false;
  if (talk == DisplayTalk::MayHaveRead) touchedDisplay();
}

void SdlPlatform::render() {
  needsRender_ = false;
  touchedDisplay();
  picture_->repaint(shape());
}

bool SdlPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          needsRender_ = true;
          break;
        default:
          break;
      }
      return false;
    case SDL_RENDER_TARGETS_RESET:
      needsRender_ = true;
      return false;
    case SDL_RENDER_DEVICE_RESET:
      // The textures went with the device: build ours again from the last picture.
      picture_->lostTextures();
      needsRender_ = true;
      return false;
    case SDL_KEYDOWN: {
      std::optional<KeyPress> press = keyPressOf(event.key.keysym);
      if (!press) return false;
      const bool repeat = event.key.repeat != 0;
      switch (comfortActionOf(*press)) {
        case ComfortAction::Screenshot:  // the console's: it knows the screen and the directory
          if (repeat) return false;
          pending_.push_back(std::move(*press));
          return true;
        case ComfortAction::None:
          pending_.push_back(std::move(*press));
          return true;
        case ComfortAction::ToggleFullScreen:
          if (!repeat) {
            toggleFullScreen();
            reportSettings();
          }
          return false;
        case ComfortAction::Larger:
          stepWindowSize(+1);
          return false;
        case ComfortAction::Smaller:
          stepWindowSize(-1);
          return false;
        case ComfortAction::ToggleAspect:
          if (!repeat) {
            aspectCorrection_ = !aspectCorrection_;
            needsRender_ = true;
            reportSettings();
          }
          return false;
        case ComfortAction::ToggleMute:
          if (!repeat) {
            muted_ = !muted_;
            reportSettings();
          }
          return false;
      }
      return false;
    }
    default:
      return false;
  }
}

void SdlPlatform::toggleFullScreen() {
  quiet_ = false;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The game has no use for the mouse; on the full screen its pointer only gets in the way.
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  needsRender_ = true;
}

// One step is one whole multiple of the picture's shape: from a size in between, the next
// multiple up or down.
void SdlPlatform::stepWindowSize(int direction) {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  quiet_ = false;
  if ((flags & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(window_);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const int base_h = baseHeight();
  const int n = std::max(1, std::min(w / kAspectWidth, h / base_h));
  const bool exact = w == n * kAspectWidth && h == n * base_h;
  int target = direction > 0 ? n + 1 : (exact ? n - 1 : n);
  SDL_Rect usable{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0) {
    target = std::min(target, std::max(1, std::min(usable.w / kAspectWidth, usable.h / base_h)));
  }
  target = std::max(target, 1);
  SDL_SetWindowSize(window_, target * kAspectWidth, target * base_h);
  needsRender_ = true;
  if (target != scale_) {
    scale_ = target;
    reportSettings();
  }
}

void SdlPlatform::reportSettings() {
  if (!settingsChanged_) return;
  WindowSettings now;
  now.scale = scale_;
  now.fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  now.aspectCorrection = aspectCorrection_;
  now.integerScaling = integerScaling_;
  now.sound = !muted_;
  settingsChanged_(now);
}

// The title bar is the one place of the window outside the game's own picture.
void SdlPlatform::showNotice(const std::string& text) {
  quiet_ = false;
  SDL_SetWindowTitle(window_, (std::string(kTitle) + " - " + text).c_str());
  noticeEnds_us_ = nowMicros() + kNoticeMicros;
}

void SdlPlatform::endNoticeIfDue() {
  if (noticeEnds_us_ < 0 || nowMicros() < noticeEnds_us_) return;
  quiet_ = false;
  SDL_SetWindowTitle(window_, kTitle);
  noticeEnds_us_ = -1;
}

bool SdlPlatform::takeEvents() {
  bool input = false;
  SDL_Event event;
  lastLook_us_ = nowMicros();
  // SDL's look reads the display to its end; what handling the events sends to it (a change of
  // the window) ends the quiet again.
  quiet_ = true;
  while (SDL_PollEvent(&event) != 0) input = handle(event) || input;
  closeIfSignalled();
  return input || closed_;
}

// SDL's own queue is not looked at: what SDL puts there besides the display's events comes from
// calls to it, each of which ends the quiet, or from its other threads (a sound device come or
// gone), which the program has no use for.
bool SdlPlatform::nothingToTake() {
  return quiet_ && nowMicros() - lastLook_us_ < lookAtLeastEveryMicros();
}

bool SdlPlatform::pollInput(std::vector<KeyPress>& out) {
  if (!lookedJustNow_) takeEvents();
  lookedJustNow_ = false;
  renderIfNeeded();
  endNoticeIfDue();
  out.insert(out.end(), std::make_move_iterator(pending_.begin()),
             std::make_move_iterator(pending_.end()));
  pending_.clear();
  return !closed_;
}

void SdlPlatform::waitUntil(std::int64_t wake_us) {
  lookedJustNow_ = false;
  while (!closed_) {
    endNoticeIfDue();
    restAudioIfSilent(wake_us - nowMicros());
    const std::int64_t remaining_us = wake_us - nowMicros();
    if (remaining_us <= 0) return;
    // The events come first, for the wait below sees only what is still to be read.
    const bool input = !nothingToTake() && takeEvents();
    if (needsRender_) {
      render();
    } else {
      lookedJustNow_ = true;
    }
    if (input) return;
    if (!lookedJustNow_) continue;  // the drawing's answer from the display may bring events
    // Rounded up, so that the wait never wakes early only to sleep again; a notice on show
    // wakes it when the notice is due to go.
    std::int64_t wait_us = std::min(remaining_us, lookAtLeastEveryMicros());
    if (noticeEnds_us_ >= 0)
      wait_us = std::min(wait_us, std::max<std::int64_t>(noticeEnds_us_ - nowMicros(), 0));
    const int timeout_ms = static_cast<int>((wait_us + 999) / 1000);
    if (eventWait_->sleep(timeout_ms)) touchedDisplay();
    closeIfSignalled();
  }
}

}  // namespace

std::unique_ptr<Platform> createSdlPlatform(const WindowOptions& options, std::string& error) {
  auto platform = std::make_unique<SdlPlatform>();
  if (!platform->open(options, error)) return nullptr;
  return platform;
}

std::unique_ptr<Platform> createWindowPlatform(const WindowOptions& options, std::string& error) {
  return createSdlPlatform(options, error);
}

}  // namespace zod::platform
