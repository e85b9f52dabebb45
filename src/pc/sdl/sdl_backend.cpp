// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/sdl_backend.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/idle_wake.h"
#include "pc/host/program_wait.h"
#include "pc/host/window_scale.h"
#include "pc/pc.h"
#include "pc/png.h"
#include "pc/power_off.h"
#include "pc/render/window_view.h"
#include "pc/sdl/display_wait.h"
#include "pc/sdl/quiet_wayland.h"
#include "pc/sdl/sdl_display.h"
#include "pc/sdl/sdl_input.h"
#include "pc/sdl/sdl_pad.h"
#include "pc/sdl/sdl_presenter.h"
#include "pc/sdl/sdl_tone.h"
#include "pc/sdl/signal_wake.h"
#include "pc/sdl/x11_keyboard_layout.h"

namespace zeb {
namespace {

constexpr const char* kTitle = "ZEB Menu";
constexpr const char* kCloseTitle = "ZEB Menu: close?";
// Window size at scale 1: the page's 640 columns and its 350 lines stretched
// to the 4:3 aspect of the original display.
constexpr int kUnitWidth = kPageWidth, kUnitHeight = 480;
static_assert(kUnitWidth * 3 == kUnitHeight * 4);
// The longest wait beside a program when its output and the window's input
// wake the wait but its end cannot: what is left to see by polling.
constexpr int kProgramEndPollMilliseconds = 50;
// The longest wait beside a program on a Wayland display while a key is
// held: SDL makes that key's repeats at its pumps.
constexpr int kKeyRepeatPollMilliseconds = 10;

bool AnyKeyDown() {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  return std::any_of(keys, keys + count, [](Uint8 down) { return down != 0; });
}

}  // namespace

// A flag raised for the guard's life.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RaisedFlag() { flag_ = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
};

// Shuts SDL down when it goes, after everything declared later.
struct SdlSession {
  SdlSession() = default;
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

struct SdlBackend::Impl {
  SdlSession session;
  SDL_Window* window = nullptr;
  SdlTone tone;
  // Started after the first frame: the controllers take a few milliseconds
  // to start that the window need not wait for.
  std::optional<SdlPad> pad;
  TypeAheadWatch typeAhead;
  SdlInput input;
  std::optional<SdlPresenter> presenter;  // once the window is open
  std::optional<SignalWake> signalWake;   // for signals while SDL waits
  int displayFd = -1;                     // the X11 connection, when known
  X11EventQueue x11Events;                // its events between pumps
  // The display connection a wait beside a program sleeps on: X11's or Wayland's.
  int programWakeFd = -1;
  bool programRuns = false;  // while the PC waits for a host program

  ~Impl() {
    presenter.reset();  // before its surface goes
    if (window) SDL_DestroyWindow(window);
  }

  // Handles the events SDL has queued already.
  void HandleQueued(Pc& pc) {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      Handle(event, pc);
    }
  }

  void Handle(const SDL_Event& event, Pc& pc) {
    // Alt+Enter and F11 are the window's own, never the PC's.
    if (TogglesFullScreen(event)) {
      if (event.type == SDL_KEYDOWN && !event.key.repeat) ToggleFullScreen();
      return;
    }
    // Closing the window ends a running program with the PC: ask first, as
    // a terminal does.
    if (event.type == SDL_QUIT && programRuns && !CloseAnyway()) return;
    TrackWindow(event);
    input.Handle(event, presenter->View(), pc);
    if (pad) pad->Handle(event, pc);
  }

  // A dialog of the window system; a window system that cannot show one
  // closes as it was asked to.
  bool CloseAnyway() const {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep running"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Close"},
    };
    const SDL_MessageBoxData dialog{SDL_MESSAGEBOX_WARNING,
                                    window,
                                    kCloseTitle,
                                    "A program is still running in the PC: close anyway?",
                                    SDL_arraysize(buttons),
                                    buttons,
                                    nullptr};
    int pressed = 1;
    if (SDL_ShowMessageBox(&dialog, &pressed) != 0) return true;
    return pressed == 1;
  }

  static bool TogglesFullScreen(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const Uint16 mods = event.key.keysym.mod;
    const bool alt = (mods & KMOD_ALT) != 0 && (mods & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI)) == 0;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt);
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // What the presenter follows: where the host pointer is (for its arrow) and
  // when the whole window needs drawing again.
  void TrackWindow(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEMOTION:
        presenter->PointerAt(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        presenter->PointerAt(event.button.x, event.button.y);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) presenter->PointerLeft();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter->Refit();
        if (ShowsWindowAfresh(event.window.event)) presenter->Resend();
        break;
      default:
        break;
    }
  }

  static bool ShowsWindowAfresh(Uint8 windowEvent) {
    switch (windowEvent) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
        return true;
      default:
        // The pointer or the focus came or went; a new size (resized,
        // maximised, full screen) comes as SIZE_CHANGED.
        return false;
    }
  }

  // Sleeps until an event comes or `seconds` have passed, then handles all
  // events that came. Whole milliseconds wait on SDL's event queue; the last
  // fraction of one (the end of a tone) sleeps on its own.
  void Wait(Pc& pc, double seconds) {
    const auto ms = static_cast<int>(std::floor(seconds * 1000));
    SDL_Event event;
    if (ms > 0 && displayFd >= 0) {
      // Events read already (while the last frame went out) are taken
      // first: only an empty queue may sleep on the connection.
      SDL_PumpEvents();
      // A wait that timed out read nothing: no pump is needed after it.
      if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
          WaitForDisplay(displayFd, pc.PowerSignalDescriptor(), ms) == WaitEnd::Ready) {
        SDL_PumpEvents();
      }
    } else if (ms > 0) {
      if (SDL_WaitEventTimeout(&event, ms)) Handle(event, pc);
    } else {
      SDL_PumpEvents();
      if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
          seconds > 0) {
        SleepExactly(seconds);
      }
    }
    TakeQueued(pc);
  }

  // The controllers' state and the events queued already, without reading
  // the display: after a wait on it that timed out, nothing came.
  void TakeQueued(Pc& pc) {
    if (pad) pad->Update();
    HandleQueued(pc);
  }

  static void SleepExactly(double seconds) {
    const timespec span{0, static_cast<long>(seconds * 1e9)};
    nanosleep(&span, nullptr);
  }
};

namespace {

std::string SdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

// Without a display SDL falls back to drivers whose windows nobody sees;
// those count only when asked for by name (SDL_VIDEODRIVER).
bool DriverShowsWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string_view name(driver);
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && std::string_view(asked).find(name) != std::string_view::npos;
}

}  // namespace

namespace {
// The first display's usable area, when SDL knows it.
std::optional<WorkArea> DisplayWorkArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
  return WorkArea{usable.w, usable.h};
}
}  // namespace

namespace {
// Without a display the one message is the program's own, which says what
// to do; the Wayland library's note of its failed probe would only confuse.
int StartVideo() {
  const QuietWayland quiet;
  return SDL_Init(SDL_INIT_VIDEO);
}
}  // namespace

namespace {
// A compositor that answers a window's wish for server-side decorations with
// "client-side" (cage does, having no decorations at all) makes SDL unmap the
// window and map it again through libdecor; without a libdecor plugin
// installed the window never comes back. A full-screen window shows no
// decorations either way, so it keeps the plain shell surface.
// SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR in the environment still decides.
void ChooseDecorations(WindowPlacement placement) {
  if (placement == WindowPlacement::Fullscreen)
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options, std::string& error) {
  ChooseDecorations(options.placement);
  if (StartVideo() != 0) {
    error = SdlError("SDL could not start its video");
    SDL_Quit();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();  // from here on, it shuts SDL down again
  if (!DriverShowsWindows()) {
    error = "no X11 or Wayland display found";
    return nullptr;
  }
  const WindowScaleChoice choice =
      ChooseWindowScale(options.scale, DisplayWorkArea(), kDefaultScale);
  if (choice.reduced) std::fprintf(stderr, "zebmenu: %s\n", choice.reduced->c_str());
  const double scale = choice.scale;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.placement == WindowPlacement::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(std::lround(kUnitWidth * scale)),
                                  static_cast<int>(std::lround(kUnitHeight * scale)), flags);
  if (!impl->window) {
    error = SdlError("no window");
    return nullptr;
  }
  // On X11, draw through the X server's own framebuffer: updating a few
  // changed rectangles then costs next to nothing, where a texture framebuffer
  // uploads and renders the whole window (in software on GPU-less displays).
  // Other drivers may have no framebuffer of their own and keep SDL's choice.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "x11")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A picture of the window is taken from its surface: the arrow must be in it.
  impl->presenter.emplace(
      impl->window, options.screenshotFile ? HostCursorUse::Never : HostCursorUse::WhenPossible);
  if (!impl->presenter->Canvas()) {
    error = SdlError("no window surface");
    return nullptr;
  }
  impl->displayFd = DisplayDescriptor(impl->window);
  impl->x11Events = X11EventQueue(impl->window);
  impl->programWakeFd = impl->displayFd >= 0 ? impl->displayFd : WaylandDescriptor(impl->window);
  SDL_StartTextInput();
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl), options));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl, const WindowOptions& options)
    : impl_(std::move(impl)), options_(options), powerOn_(std::chrono::steady_clock::now()) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::Idle(Pc& pc, std::optional<double> waitLeft) {
  if (impl_->pad) impl_->pad->Tick(pc);
  const double uptime = Uptime();
  impl_->presenter->Present(pc, uptime);
  if (!impl_->pad) impl_->pad.emplace();
  if (options_.screenshotFile && uptime >= options_.screenshotAfter) {
    SaveWindowScreenshot(*options_.screenshotFile);
    throw PowerOff{};
  }
  impl_->tone.CloseIfIdle(uptime);
  if (!impl_->signalWake && impl_->displayFd < 0 && pc.PowerSignalDescriptor() >= 0) {
    impl_->signalWake.emplace(pc.PowerSignalDescriptor());
  }
  // Sleep until input or the next change the PC makes of itself.
  double sleep =
      impl_->typeAhead.BeingRead(pc.Input()) ? 0 : IdleSleepSeconds(pc, Now(), uptime, waitLeft);
  if (options_.screenshotFile) sleep = std::min(sleep, options_.screenshotAfter - uptime);
  // A deflected stick or held d-pad moves the pointer on at every idle point.
  if (impl_->pad->Moving()) sleep = std::min(sleep, kPadTickSeconds);
  if (impl_->pad->Connected()) sleep = std::min(sleep, kPadPollSeconds);
  impl_->Wait(pc, sleep);
}

double SdlBackend::Uptime() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - powerOn_).count();
}

LocalTime SdlBackend::Now() {
  return clock_.Now();
}

void SdlBackend::StartTone(double hertz, double seconds) {
  impl_->tone.Play(hertz, seconds, Uptime());
}

void SdlBackend::IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) {
  const RaisedFlag waiting(impl_->programRuns);
  impl_->presenter->Present(pc, Uptime());
  // Events read from the display already (presenting reads it too) would not
  // wake the wait: they are handled without one. On X11 a look at what the
  // connection holds tells whether there are any, for less than a pump.
  if (impl_->x11Events.Pending()) SDL_PumpEvents();
  WaitEnd end = WaitEnd::Ready;
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) {
    // Output, the program's end, input and a power-off signal end the wait,
    // and the PC's own next change (the cursor's blink): no timer is needed
    // beside them. A program that writes elsewhere or whose end cannot be
    // seen is polled for.
    const bool display = impl_->programWakeFd >= 0;
    int longest = kProgramWaitMilliseconds;
    if (display && endFd >= 0) {
      longest = -1;
    } else if (display && outputFd >= 0) {
      longest = kProgramEndPollMilliseconds;
    }
    if (const std::optional<double> sleep = ProgramWaitSeconds(pc, Uptime())) {
      const int blink = static_cast<int>(std::ceil(*sleep * 1000));
      longest = longest < 0 ? blink : std::min(longest, blink);
    }
    if (impl_->displayFd < 0 && display && AnyKeyDown()) {
      longest =
          longest < 0 ? kKeyRepeatPollMilliseconds : std::min(longest, kKeyRepeatPollMilliseconds);
    }
    end = WaitForProgramOutput(outputFd, longest,
                               {impl_->programWakeFd, pc.PowerSignalDescriptor(), endFd});
  }
  // The blink's wake times out: the display, pumped just before, has nothing new.
  if (end == WaitEnd::TimedOut && impl_->displayFd >= 0) {
    impl_->TakeQueued(pc);
  } else {
    impl_->Wait(pc, 0);
  }
}

void SdlBackend::SetHostSelection(HostSelection which, std::string_view text) {
  const std::string copy(text);
  if (which == HostSelection::Primary) {
    SDL_SetPrimarySelectionText(copy.c_str());
  } else {
    SDL_SetClipboardText(copy.c_str());
  }
}

std::uint64_t SdlBackend::DesktopWindow() {
  return X11WindowId(impl_->window);
}

ScreenUse SdlBackend::Screen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0 ? ScreenUse::FullScreen
                                                                          : ScreenUse::Window;
}

KeyboardLayout SdlBackend::KeyboardLayoutInUse() const {
  return X11KeyboardLayout(impl_->window).value_or(HostKeyboardLayout());
}

void SdlBackend::SaveWindowScreenshot(const std::filesystem::path& file) {
  SDL_Surface* surface = impl_->presenter->Canvas();
  if (!surface) throw std::runtime_error(SdlError("cannot read the window's surface"));
  if (file.extension() == ".bmp") {
    if (SDL_SaveBMP(surface, file.c_str()) != 0)
      throw std::runtime_error(SdlError("cannot write " + file.string()));
    return;
  }
  const int width = surface->w, height = surface->h;
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * height);
  if (SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_RGB888, rgb.data(), width * 4) != 0)
    throw std::runtime_error(SdlError("cannot read the window's pixels"));
  for (auto& pixel : rgb) pixel &= 0xFFFFFF;
  WritePng(file, width, height, rgb);
}

}  // namespace zeb
