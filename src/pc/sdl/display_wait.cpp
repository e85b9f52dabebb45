// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/display_wait.h"

#include <poll.h>

namespace zeb {

WaitEnd WaitForDisplay(int display, int signals, int milliseconds) {
  pollfd fds[] = {{display, POLLIN, 0}, {signals, POLLIN, 0}};  // -1 entries are ignored
  return ::poll(fds, 2, milliseconds) == 0 ? WaitEnd::TimedOut : WaitEnd::Ready;
}

}  // namespace zeb
