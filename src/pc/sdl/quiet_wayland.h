// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SDL tries Wayland first, and the Wayland client library prints why it
// could not connect ("XDG_RUNTIME_DIR is invalid or not set") on stderr even
// when SDL then opens an X11 window or the program reports that there is no
// display. While this guard lives, the library's log goes nowhere; SDL loads
// the same library and so inherits it. Afterwards it goes to stderr again.
namespace zeb {

class QuietWayland {
 public:
  QuietWayland();  // does nothing when the Wayland client library is not installed
  ~QuietWayland();
  QuietWayland(const QuietWayland&) = delete;
  QuietWayland& operator=(const QuietWayland&) = delete;

 private:
  void* library_ = nullptr;
};

}  // namespace zeb
