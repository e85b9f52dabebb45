// SPDX-License-Identifier: GPL-2.0-or-later
// The window surface after each present shows exactly the display scaled
// into it, however little of it each present sent: checked on SDL's dummy
// video driver against the whole display scaled afresh.
#include "pc/sdl/sdl_presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/render/mouse_cursor.h"
#include "pc/render/render.h"

namespace zeb {
namespace {

// What the surface must show: the whole display, cursor included, scaled.
std::vector<std::uint32_t> Expected(const Pc& pc, int width, int height) {
  std::vector<std::uint32_t> rgb = DisplayRgb(pc);
  if (pc.MouseCursorVisible()) DrawMouseCursor(rgb, pc.MousePosition().x, pc.MousePosition().y);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height, 0);
  const ViewRect view = FitDisplay(width, height);
  ScaleInto(rgb, view, view, window.data(), width);
  return window;
}

std::vector<std::uint32_t> Shown(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) pixels[y * surface->w + x] = row[x] & 0xFFFFFF;
  }
  return pixels;
}

TEST(SdlPresenterTest, TheSurfaceShowsTheScaledDisplayAfterEveryPresent) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  const std::vector<std::function<void(Pc&)>> steps = {
      [](Pc& pc) { pc.SetGraphicsMode(); },
      [](Pc& pc) { pc.FillBox(10, 10, 630, 340, 7); },
      [](Pc& pc) { pc.MouseCall(1); },
      [](Pc& pc) { pc.Locate(2, 37), pc.PrintText("09:00:01"); },
      [](Pc& pc) { pc.Mouse().MoveTo(300, 120); },
      [](Pc& pc) { pc.FillBox(10, 10, 630, 340, 7), pc.DrawLine(0, 0, 639, 349, 4); },
      [](Pc& pc) { pc.SetPalette(7, 62); },
      [](Pc& pc) { pc.Mouse().MoveTo(630, 345); },
      [](Pc& pc) { pc.MouseCall(2); },
  };
  // The window's own size and a boxed one (bars at the sides).
  for (const auto& [width, height] : {std::pair{1280, 960}, std::pair{1000, 600}}) {
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, width, height, 0);
    ASSERT_TRUE(window && SDL_GetWindowSurface(window)) << SDL_GetError();
    EventLog log;
    HeadlessBackend backend;
    Pc pc(backend, log);
    SdlPresenter presenter(window);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i](pc);
      presenter.Present(pc, 0);
      EXPECT_TRUE(Shown(window) == Expected(pc, width, height))
          << width << "x" << height << ", step " << i;
    }
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
}

// SDL's dummy driver has no colour pointers: with the host pointer over the
// PC's, the frame still draws the arrow.
TEST(SdlPresenterTest, WhereTheHostCannotShowTheArrowTheFrameKeepsIt) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 1280, 960, 0);
  ASSERT_TRUE(window && SDL_GetWindowSurface(window)) << SDL_GetError();
  EventLog log;
  HeadlessBackend backend;
  Pc pc(backend, log);
  pc.SetGraphicsMode();
  pc.MouseCall(1);
  pc.Mouse().MoveTo(100, 100);
  SdlPresenter presenter(window);
  presenter.Present(pc, 0);
  presenter.PointerAt(200, 275);  // over page pixel (100, 100)
  presenter.Present(pc, 0);
  EXPECT_TRUE(Shown(window) == Expected(pc, 1280, 960));
  SDL_DestroyWindow(window);
  SDL_Quit();
}

// A pixel of the surface changed behind the presenter's back: it stays
// until the presenter draws that place again.
constexpr std::uint32_t kMark = 0x123456;

// The surface's middle pixel, inside the picture at every size.
std::uint32_t& Middle(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  char* row = static_cast<char*>(surface->pixels) + surface->h / 2 * surface->pitch;
  return reinterpret_cast<std::uint32_t*>(row)[surface->w / 2];
}

void Mark(SDL_Window* window) {
  Middle(window) = kMark;
}

bool Marked(SDL_Window* window) {
  return (Middle(window) & 0xFFFFFF) == kMark;
}

// The picture is scaled once for each size the window gets, and never on a
// timer: presents without a change, or for a window shown again, leave the
// surface as it is.
TEST(SdlPresenterTest, ThePictureIsScaledOncePerSizeChange) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 1280, 960, SDL_WINDOW_RESIZABLE);
  ASSERT_TRUE(window && SDL_GetWindowSurface(window)) << SDL_GetError();
  EventLog log;
  HeadlessBackend backend;
  Pc pc(backend, log);
  pc.SetGraphicsMode();
  pc.FillBox(0, 0, 639, 349, 7);
  SdlPresenter presenter(window);
  presenter.Present(pc, 0);
  EXPECT_TRUE(Shown(window) == Expected(pc, 1280, 960));
  Mark(window);
  for (double uptime : {0.5, 1.0, 7.0, 60.0}) presenter.Present(pc, uptime);
  presenter.Resend();
  presenter.Present(pc, 61);
  EXPECT_TRUE(Marked(window)) << "drawn again without a change";
  // Sizes as a window manager gives them: resized, maximised, made square.
  for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1061}, {800, 800}}) {
    SDL_SetWindowSize(window, width, height);
    // The last size unannounced: a surface of another size is found anyway.
    if (width != 800) presenter.Refit();
    presenter.Present(pc, 62);
    ASSERT_EQ(SDL_GetWindowSurface(window)->w, width);
    EXPECT_TRUE(Shown(window) == Expected(pc, width, height)) << width << "x" << height;
    EXPECT_EQ(presenter.View(), FitDisplay(width, height));
    Mark(window);
    presenter.Present(pc, 63);
    EXPECT_TRUE(Marked(window)) << width << "x" << height << " scaled twice";
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace zeb
