// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/signal_wake.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zeb {
namespace {

// Waits until the signal descriptor or the stop pipe is readable; one signal
// is enough (it powers the PC off), so the watch then ends.
void Watch(int signalFd, int stopFd) {
  pollfd fds[] = {{signalFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
  while (::poll(fds, 2, -1) < 0 && errno == EINTR) {
  }
  if (fds[0].revents & POLLIN) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
  }
}

}  // namespace

SignalWake::SignalWake(int signalFd) {
  if (::pipe2(stop_, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  thread_ = std::thread(Watch, signalFd, stop_[0]);
}

SignalWake::~SignalWake() {
  const char stop = 0;
  [[maybe_unused]] const ssize_t written = ::write(stop_[1], &stop, 1);
  thread_.join();
  ::close(stop_[0]);
  ::close(stop_[1]);
}

}  // namespace zeb
