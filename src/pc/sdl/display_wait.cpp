// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/display_wait.h"

#include <poll.h>

namespace zeb {

void WaitForDisplay(int display, int signals, int milliseconds) {
  pollfd fds[] = {{display, POLLIN, 0}, {signals, POLLIN, 0}};  // -1 entries are ignored
  ::poll(fds, 2, milliseconds);
}

}  // namespace zeb
