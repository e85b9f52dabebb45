/*
 * Blocks in a single poll call on whichever descriptors are not negative; with neither, only the
 * timeout ends it.
 */
#include "pc/program_wait.h"

#include <poll.h>

#include <initializer_list>

namespace zeb {

void WaitForProgramOutput(int outputFd, int milliseconds, int wakeFd) {
  pollfd requests[2];
  nfds_t count = 0;
  for (const int fd : {outputFd, wakeFd}) {
    if (fd >= 0) requests[count++] = pollfd{fd, POLLIN, 0};
  }
  ::poll(requests, count, milliseconds);
}

}  // namespace zeb
