// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/x11_keyboard_layout.h"

#include <SDL_syswm.h>

#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace zeb {

std::optional<KeyboardLayout> X11KeyboardLayout(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Display* display = info.info.x11.display;
  // True means the atom is looked up but not created; None then shows that no client has ever
  // named the property.
  const Atom names = XInternAtom(display, "_XKB_RULES_NAMES", True);
  if (names == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* value = nullptr;
  // The length counts 32-bit units, so 1024 reads up to 4096 bytes.
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), names, 0, 1024, False,
                                        XA_STRING, &type, &format, &items, &left, &value);
  std::optional<KeyboardLayout> layout;
  // With format 8, `items` is a byte count. The property holds several strings separated by NULs,
  // so the length must be passed along: stopping at the first NUL would lose the rest.
  if (status == Success && value && type == XA_STRING && format == 8) {
    layout = LayoutOfXkbRulesNames(std::string_view(reinterpret_cast<const char*>(value), items));
  }
  // Outside the check above, so a value of the wrong type or format is freed too.
  if (value) XFree(value);
  return layout;
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace zeb
