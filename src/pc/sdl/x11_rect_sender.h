// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sending a few small rectangles of an X11 window surface (the cursor's
// blink, a changed line) without SDL's round trip. SDL's update waits for
// the X server to answer (XSync) after putting the image, which costs the
// window a second wake for every update; the pixels put here are copied
// into the request itself, so nothing needs waiting for. Larger updates keep
// SDL's shared-memory path, which copies nothing.
#include <SDL.h>

#include <memory>
#include <span>

namespace zeb {

class X11RectSender {
 public:
  // A sender for `window`, or null: not an X11 window, or a surface whose
  // pixels the X server would not take as they are.
  static std::unique_ptr<X11RectSender> For(SDL_Window* window);
  ~X11RectSender();
  X11RectSender(const X11RectSender&) = delete;
  X11RectSender& operator=(const X11RectSender&) = delete;

  // Sends `rects` of `surface` (the window's) when they are few and small
  // enough; false: not sent, the caller sends them.
  bool Send(SDL_Surface* surface, std::span<const SDL_Rect> rects);

  struct State;

 private:
  explicit X11RectSender(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace zeb
