// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's drawing path as it was before the PC kept its damage, for the
// frame benchmarks to stand beside: every present composes a new 640 x 350
// frame of the whole display, compares it with the last one to find the
// changed area and scales that row by row.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/pc.h"
#include "pc/render/window_view.h"

namespace zeb::bench {

class OldWindowPath {
 public:
  explicit OldWindowPath(SDL_Window* window) : window_(window) {}
  void Present(Pc& pc);

 private:
  struct Shown {
    std::uint64_t changes = 0;
    bool cursorVisible = false;
    int cursorX = 0, cursorY = 0;
    bool operator==(const Shown&) const = default;
  };
  SDL_Window* window_;
  ViewRect view_;
  std::optional<Shown> shown_;
  std::vector<std::uint32_t> frame_;
};

}  // namespace zeb::bench
