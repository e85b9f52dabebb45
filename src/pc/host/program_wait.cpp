// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/program_wait.h"

#include <poll.h>

#include <array>

namespace zeb {

WaitEnd WaitForProgramOutput(int outputFd, int milliseconds, std::initializer_list<int> wakeFds) {
  // poll ignores entries of -1.
  std::array<pollfd, 1 + kMostWakeFds> requests{};
  nfds_t count = 0;
  // The program's output goes first, so a long wake list can never crowd it out.
  requests[count++] = pollfd{outputFd, POLLIN, 0};
  for (const int fd : wakeFds) {
    if (count < requests.size()) requests[count++] = pollfd{fd, POLLIN, 0};
  }
  // Only 0 means time ran out; a hang-up or a failed poll also returns Ready.
  return ::poll(requests.data(), count, milliseconds) == 0 ? WaitEnd::TimedOut : WaitEnd::Ready;
}

}  // namespace zeb
