// SPDX-License-Identifier: GPL-2.0-or-later
// What one frame of the window costs as a user meets it: a clock tick, a
// group switch and a pointer move, each through the window's drawing path
// (the menu's drawing, compose, scale and present to SDL's dummy video
// driver's surface), beside the path as it was before (OldWindowPath); and
// the whole window drawn again when it is exposed or resized.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_menu.h"
#include "menu/widgets/clock.h"
#include "old_window_path.h"
#include "pc/sdl/sdl_presenter.h"

namespace zeb {
namespace {

using bench::BenchMenu;
using bench::OldWindowPath;

// A 1280 x 960 window of SDL's dummy video driver, whose surface is memory.
class DummyWindow {
 public:
  DummyWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    window_ = SDL_CreateWindow("bench", 0, 0, 1280, 960, 0);
    if (!window_ || !SDL_GetWindowSurface(window_)) throw std::runtime_error(SDL_GetError());
  }
  ~DummyWindow() {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  DummyWindow(const DummyWindow&) = delete;
  DummyWindow& operator=(const DummyWindow&) = delete;
  SDL_Window* get() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
};

enum class Frame { ClockTick, GroupSwitch, PointerMove };
enum class Path { Now, Before };

void Change(BenchMenu& pc, Frame frame, int step) {
  switch (frame) {
    case Frame::ClockTick:
      pc.backend.Advance(1);
      RefreshClock(pc.machine, pc.state.lastClock);
      break;
    case Frame::GroupSwitch:
      pc.SwitchGroup();
      MouseCommand(pc.machine, MouseFunction::Show);
      break;
    case Frame::PointerMove:
      pc.machine.Mouse().MoveTo(200 + step % 2 * 7, 200 + step % 2 * 5);
      break;
  }
}

template <typename Presenter>
void Run(benchmark::State& state, Frame frame, Presenter& presenter, BenchMenu& pc) {
  presenter.Present(pc.machine);  // the first, whole frame
  int step = 0;
  for (auto _ : state) {
    Change(pc, frame, ++step);
    presenter.Present(pc.machine);
  }
}

// The current presenter with the uptime the window passes it.
struct NowPath {
  explicit NowPath(SDL_Window* window) : presenter(window) {}
  void Present(Pc& pc) { presenter.Present(pc, 0); }
  SdlPresenter presenter;
};

void BM_WindowFrame(benchmark::State& state, Frame frame, Path path) {
  DummyWindow window;
  BenchMenu pc;
  pc.state.selectedGroup = 2;
  pc.RunToIdle(Point::ReinitScreen);
  MouseCommand(pc.machine, MouseFunction::Show);
  if (path == Path::Now) {
    NowPath presenter(window.get());
    Run(state, frame, presenter, pc);
  } else {
    OldWindowPath presenter(window.get());
    Run(state, frame, presenter, pc);
  }
}

BENCHMARK_CAPTURE(BM_WindowFrame, ClockTick, Frame::ClockTick, Path::Now)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, ClockTickBefore, Frame::ClockTick, Path::Before)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, GroupSwitch, Frame::GroupSwitch, Path::Now)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, GroupSwitchBefore, Frame::GroupSwitch, Path::Before)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, PointerMove, Frame::PointerMove, Path::Now)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WindowFrame, PointerMoveBefore, Frame::PointerMove, Path::Before)
    ->Unit(benchmark::kMicrosecond);

// A whole window drawn again: shown again (exposed, restored), which sends
// the surface as it stands, against a new size (1920 x 1080 and 1440 x 1080
// in turn, as a full screen and its 4:3 part), which scales the picture afresh.
enum class Shown { Exposed, Resized };

void BM_WholeWindow(benchmark::State& state, Shown shown) {
  DummyWindow window;
  BenchMenu pc;
  pc.RunToIdle(Point::ReinitScreen);
  SdlPresenter presenter(window.get());
  SDL_SetWindowSize(window.get(), 1920, 1080);
  presenter.Present(pc.machine, 0);
  int step = 0;
  for (auto _ : state) {
    if (shown == Shown::Exposed) {
      presenter.Resend();
    } else {
      SDL_SetWindowSize(window.get(), ++step % 2 ? 1440 : 1920, 1080);
      presenter.Refit();
    }
    presenter.Present(pc.machine, 0);
  }
}

BENCHMARK_CAPTURE(BM_WholeWindow, Exposed, Shown::Exposed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeWindow, Resized, Shown::Resized)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeb
