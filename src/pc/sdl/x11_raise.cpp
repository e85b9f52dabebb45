// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/x11_raise.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <vector>

namespace zeb {
namespace {

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayClose>;

// A window that went away meanwhile is no reason to end the program.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

// The 32-bit items of a property (longs, as Xlib hands them over).
std::vector<unsigned long> LongProperty(Display* display, Window window, const char* name,
                                        Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type,
                         &actualType, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

bool BelongsTo(Display* display, Window window, pid_t pid) {
  const std::vector<unsigned long> owner =
      LongProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
  return !owner.empty() && owner.front() == static_cast<unsigned long>(pid);
}

bool Offers(Display* display, const char* request) {
  const Atom wanted = XInternAtom(display, request, False);
  for (const unsigned long atom :
       LongProperty(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM)) {
    if (atom == wanted) return true;
  }
  return false;
}

std::optional<Window> WindowOf(Display* display, std::uint64_t noted, pid_t pid) {
  if (noted != 0) {
    const auto window = static_cast<Window>(noted);
    if (BelongsTo(display, window, pid)) return window;
    return std::nullopt;
  }
  for (const unsigned long window :
       LongProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
    if (BelongsTo(display, window, pid)) return window;
  }
  return std::nullopt;
}

}  // namespace

bool RaiseX11Window(std::uint64_t noted, pid_t pid) {
  const DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return false;
  XSetErrorHandler(IgnoreErrors);
  if (!Offers(display.get(), "_NET_ACTIVE_WINDOW")) return false;
  const std::optional<Window> window = WindowOf(display.get(), noted, pid);
  if (!window) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window;
  event.xclient.message_type = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  // Source 2: a request on the user's behalf (a second click on the
  // launcher), as a pager makes it, which the window manager does not treat
  // as a program stealing the focus.
  event.xclient.data.l[0] = 2;
  event.xclient.data.l[1] = CurrentTime;
  const Window root = DefaultRootWindow(display.get());
  const Status sent = XSendEvent(display.get(), root, False,
                                 SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display.get(), False);
  return sent != 0;
}

}  // namespace zeb
