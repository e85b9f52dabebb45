// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/sdl_display.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

namespace zeb {

// Asks SDL which display server a window is on and hands out that server's handles. Each query
// sets the version in SDL_SysWMinfo first, because SDL_GetWindowWMInfo fails without it. A failed
// query and a window on another driver end alike, in -1, 0 or a null display_.
int DisplayDescriptor(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}

int WaylandDescriptor(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  if (info.subsystem == SDL_SYSWM_WAYLAND) return wl_display_get_fd(info.info.wl.display);
#endif
  return -1;
}

X11EventQueue::X11EventQueue(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) display_ = info.info.x11.display;
#endif
}

bool X11EventQueue::Pending() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  // XPending also flushes requests Xlib still holds, so they do not wait out a sleep. Without a
  // display_ the answer is true, so an unknown queue is not taken for an empty one.
  if (display_ != nullptr) return XPending(static_cast<Display*>(display_)) > 0;
#endif
  return true;
}

std::uint64_t X11WindowId(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
#endif
  return 0;
}

}  // namespace zeb
