// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's connection to its display server, for waits that also end on
// input. Apart from the rest so the X11 headers it needs reach no other file.
#include <SDL.h>

#include <cstdint>

namespace zeb {

// The descriptor of the X11 display connection, or -1 (other drivers).
int DisplayDescriptor(SDL_Window* window);
// The descriptor of the Wayland display connection, or -1 (other drivers).
// Sleeping on it misses the key repeats SDL makes itself, by the clock.
int WaylandDescriptor(SDL_Window* window);
// The X11 display's events, looked at between SDL's pumps: what the
// connection holds is read without blocking (XPending), so with none a sleep
// on its descriptor misses nothing. For other drivers there may always be
// events (they are pumped).
class X11EventQueue {
 public:
  X11EventQueue() = default;
  explicit X11EventQueue(SDL_Window* window);
  bool Pending() const;

 private:
  void* display_ = nullptr;  // the Display, whose type stays in the .cpp
};
// The window's X11 id, or 0 (other drivers).
std::uint64_t X11WindowId(SDL_Window* window);

}  // namespace zeb
