// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Brings the window of another PC to the front on an X11 desktop, for a
// second start on the same drive that does not boot.
#include <sys/types.h>

#include <cstdint>

namespace zeb {

// Asks the window manager (_NET_ACTIVE_WINDOW) to activate `window` when it
// still belongs to process `pid`, or with no window given, the client window
// of `pid`. False when there is no X11 display, no such window or no window
// manager that offers the request.
bool RaiseX11Window(std::uint64_t window, pid_t pid);

}  // namespace zeb
