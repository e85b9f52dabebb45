// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's pixels on a Wayland display, sent as shared-memory buffers of
// the window's own. SDL's Wayland video has no window framebuffer: its window
// surface goes through a renderer that uploads and draws the whole window at
// every update (in software on GPU-less displays, some 15 ms a frame). Here
// the changed rectangles alone are copied into a free buffer, which is
// attached with just them marked as damaged.
#include <SDL.h>

#include <memory>
#include <span>

namespace zeb {

class WaylandCanvas {
 public:
  // A canvas for `window`, or null: not a Wayland window, or no shared memory.
  static std::unique_ptr<WaylandCanvas> For(SDL_Window* window);
  ~WaylandCanvas();
  WaylandCanvas(const WaylandCanvas&) = delete;
  WaylandCanvas& operator=(const WaylandCanvas&) = delete;

  // The pixels to draw into, of the window's size (made again when that
  // changes), or null when they cannot be had.
  SDL_Surface* Surface();
  // Shows `rects` of the surface (all of it when empty) in the window.
  void Show(std::span<const SDL_Rect> rects);

  struct State;

 private:
  explicit WaylandCanvas(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace zeb
