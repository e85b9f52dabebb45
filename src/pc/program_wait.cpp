#include "pc/program_wait.h"

#include <poll.h>
#include <unistd.h>

namespace zeb {

void WaitForProgramOutput(int outputFd, int milliseconds) {
  if (outputFd >= 0) {
    pollfd request{outputFd, POLLIN, 0};
    ::poll(&request, 1, milliseconds);
  } else {
    ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
  }
}

}  // namespace zeb
