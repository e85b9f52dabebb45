/*
 * Shows the emulated PC in an SDL window and supplies its input, clock and tones. Create builds
 * the SDL objects inside an Impl and hands them to the backend, or returns an error text instead.
 * After that the work is driven by Idle, which presents a changed frame, handles waiting events
 * and otherwise sleeps for a short time. Handling an event updates the PC's input state, and a
 * window event also forgets the last presented state, which forces a new frame. Power-off leaves
 * these calls as a PowerOff exception.
 */
#include "screen/sdl/sdl_backend.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "screen/dumps.h"
#include "screen/mouse_cursor.h"
#include "screen/png.h"
#include "screen/power_off.h"
#include "screen/screen.h"
#include "screen/sdl/sdl_input.h"
#include "screen/sdl/sdl_tone.h"
#include "screen/sdl/window_layout.h"

namespace zeb {
namespace {

constexpr int kMaxSleepMs = 10;  // input and each new clock second are seen within this
constexpr const char* kTitle = "ZEB Menu";

// What was last presented; a change of any part draws the window again.
struct ShownState {
  std::uint64_t changes = 0;
  bool cursorVisible = false;
  int cursorX = 0, cursorY = 0;
  bool operator==(const ShownState&) const = default;
};

// Has to cover whatever Upload draws from; anything left out could change without the window being
// redrawn. The mouse position counts even while the cursor is hidden, so moving it then also
// causes a redraw.
ShownState StateOf(Screen& pc) {
  const MouseState mouse = pc.MousePosition();
  return {pc.Changes(), pc.MouseCursorVisible(), mouse.x, mouse.y};
}

}  // namespace

// Owns the SDL handles. A null handle means that Create did not get that far.
struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* page = nullptr;
  std::unique_ptr<SdlTone> tone;
  SdlInput input;
  std::optional<ShownState> shown;  // none: draw at the next chance

  ~Impl() {
    // Torn down in reverse order of creation: the texture belongs to the renderer, the renderer to
    // the window, and SDL_Quit must come after them. The null checks let a half-built Impl be
    // destroyed when Create returns early.
    tone.reset();
    if (page) SDL_DestroyTexture(page);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // Uploads what the display shows, with the cursor over it, to the texture.
  void Upload(Screen& pc) {
    std::vector<std::uint32_t> rgb = DisplayRgb(pc);
    if (pc.MouseCursorVisible()) {
      const MouseState mouse = pc.MousePosition();
      DrawMouseCursor(rgb, mouse.x, mouse.y);
    }
    // The pitch is in bytes: 640 pixels of 4 bytes make 2560 per line.
    SDL_UpdateTexture(page, nullptr, rgb.data(), kPageWidth * static_cast<int>(sizeof rgb[0]));
    shown = StateOf(pc);
  }

  // Renders the last uploaded frame into the back buffer.
  void Render() {
    // Black also fills the bars that SDL leaves when the window is not 4:3.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect all{0, 0, kLogicalWidth, kLogicalHeight};
    // The destination is taller than the page, which stretches its 350 lines to 480.
    SDL_RenderCopy(renderer, page, nullptr, &all);
  }

  void PresentIfChanged(Screen& pc) {
    if (shown && *shown == StateOf(pc)) return;
    Upload(pc);
    Render();
    SDL_RenderPresent(renderer);
  }

  // Handles every pending event; true when there was any.
  bool Pump(Screen& pc) {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      Handle(event, pc);
      any = true;
    }
    return any;
  }

  void Handle(const SDL_Event& event, Screen& pc) {
    if (event.type == SDL_WINDOWEVENT) shown.reset();  // exposed, resized, restored
    // A quit event throws PowerOff from here, through Pump or Wait, to the caller of the backend.
    input.Handle(event, pc.Input());
  }

  // Sleeps until an event comes or `ms` milliseconds have passed.
  void Wait(Screen& pc, int ms) {
    SDL_Event event;
    // The wait takes the event off the queue, so it must be handled here before Pump drains the
    // rest. With `ms` at 0 or below this returns at once.
    if (ms > 0 && SDL_WaitEventTimeout(&event, ms)) {
      Handle(event, pc);
      Pump(pc);
    }
  }
};

namespace {

// Call it right after the failing SDL call, since a later one may replace the error text.
std::string SdlError(const std::string& what) {
  return what + ": " + SDL_GetError();
}

}  // namespace

WindowOpening SdlBackend::Create(const WindowSettings& settings) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    return {nullptr, SdlError("no display available (SDL could not start its video)")};
  // From here on an early return destroys the Impl, which releases what was created so far and
  // shuts SDL down.
  auto impl = std::make_unique<Impl>();
  // A scale below 1 counts as 1; a scale of 2 opens a window of 1280 x 960.
  const int scale = std::max(1, settings.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (settings.mode == WindowMode::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kLogicalWidth * scale, kLogicalHeight * scale, flags);
  if (!impl->window) return {nullptr, SdlError("no display available (no window)")};
  impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  // If no default renderer can be made, software rendering is tried before giving up.
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) return {nullptr, SdlError("no display available (no renderer)")};
  SDL_RenderSetLogicalSize(impl->renderer, kLogicalWidth, kLogicalHeight);
  impl->page = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGB888,
                                 SDL_TEXTUREACCESS_STREAMING, kPageWidth, kPageHeight);
  if (!impl->page) return {nullptr, SdlError("cannot create the display texture")};
  SDL_ShowCursor(SDL_DISABLE);  // the PC draws its own cursor
  SDL_StartTextInput();
  impl->tone = std::make_unique<SdlTone>();
  return {std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl), settings)), ""};
}

// Uptime counts from this moment. The steady clock keeps it from jumping when the host's time is
// set.
SdlBackend::SdlBackend(std::unique_ptr<Impl> impl, const WindowSettings& settings)
    : impl_(std::move(impl)), settings_(settings), powerOn_(std::chrono::steady_clock::now()) {}

SdlBackend::~SdlBackend() = default;

// Presenting comes first so that a due screenshot shows the current frame. When events were
// handled it returns without sleeping, so the caller can react to the input at once.
void SdlBackend::Idle(Screen& pc, std::optional<double> waitLeft) {
  impl_->PresentIfChanged(pc);
  if (settings_.screenshotFile && Uptime() >= settings_.screenshotAfter) {
    SaveWindowScreenshot(*settings_.screenshotFile);
    throw PowerOff{};
  }
  if (impl_->Pump(pc)) return;
  // Nothing happened: sleep, but never past the end of a sleep or tone.
  int ms = kMaxSleepMs;
  // Rounded down so as to wake early rather than late: 0.0042 s left gives 4 ms, and less than 1
  // ms gives 0, which does not sleep.
  if (waitLeft) ms = std::min(ms, static_cast<int>(std::floor(*waitLeft * 1000)));
  impl_->Wait(pc, ms);
}

double SdlBackend::Uptime() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - powerOn_).count();
}

LocalTime SdlBackend::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  // The fraction is added to the whole seconds, 12 and 0.25 giving 12.25. The clamp keeps the
  // result below 60 on a leap second, and at 0 or above should to_time_t round up and make the
  // fraction negative.
  return {local.tm_year + 1900, local.tm_mon + 1,
          local.tm_mday,        local.tm_hour,
          local.tm_min,         std::clamp(local.tm_sec + fraction, 0.0, 59.999999)};
}

void SdlBackend::StartTone(double hertz, double seconds) {
  impl_->tone->Play(hertz, seconds);
}

// Keeps the window drawn and its events handled, as Idle does, but takes no timed screenshot.
void SdlBackend::WhileHostProgramRuns(Screen& pc) {
  impl_->PresentIfChanged(pc);
  if (!impl_->Pump(pc)) impl_->Wait(pc, kMaxSleepMs);
}

bool SdlBackend::ProgramsUseTerminal() const {
  return isatty(0) != 0;
}

void SdlBackend::SaveWindowScreenshot(const std::filesystem::path& file) {
  int width = 0, height = 0;
  // This is the size in real pixels, not the logical 640 x 480, so the picture is as large as the
  // window's output.
  if (SDL_GetRendererOutputSize(impl_->renderer, &width, &height) != 0)
    throw std::runtime_error(SdlError("cannot read the window size"));
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888),
      &SDL_FreeSurface);
  if (!surface) throw std::runtime_error(SdlError("cannot create a screenshot surface"));
  // The back buffer is undefined after a present: render the frame again to read it.
  impl_->Render();
  const int read = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGB888,
                                        surface->pixels, surface->pitch);
  // Presented before the result is checked, so the window gets its frame even if the read failed.
  SDL_RenderPresent(impl_->renderer);
  if (read != 0) throw std::runtime_error(SdlError("cannot read the window's pixels"));
  // The comparison is exact: ".BMP" in capitals, like any other extension, gets PNG data.
  if (file.extension() == ".bmp") {
    if (SDL_SaveBMP(surface.get(), file.c_str()) != 0)
      throw std::runtime_error(SdlError("cannot write " + file.string()));
    return;
  }
  std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // The pitch is in bytes and may be more than width * 4, so lines are found by byte offset.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(surface->pixels) + y * surface->pitch);
    // The top byte of this pixel format is unused and may hold anything; the mask leaves 0xRRGGBB.
    std::transform(row, row + width, rgb.begin() + static_cast<std::ptrdiff_t>(y) * width,
                   [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
  }
  WritePng(file, width, height, rgb);
}

}  // namespace zeb
