// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/power_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zeb {

namespace {

// The mask and the descriptor must cover the same signals, so both are built from this one set.
sigset_t PowerSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

}  // namespace

PowerSignals::PowerSignals() {
  const sigset_t set = PowerSet();
  // Blocking comes before the descriptor: an unblocked signal would still take its default action
  // and end the process. The error is the return value, not errno.
  if (const int error = ::pthread_sigmask(SIG_BLOCK, &set, &previous_); error != 0) {
    throw std::system_error(error, std::generic_category(), "cannot block signals");
  }
  fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) {
    // Kept before the next call can change errno. The mask is restored here because a constructor
    // that throws gets no destructor call.
    const int error = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    throw std::system_error(error, std::generic_category(), "cannot take signals");
  }
}

PowerSignals::~PowerSignals() {
  // Signals that came after the first would end the process once unblocked.
  signalfd_siginfo info{};
  while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
  }
  ::close(fd_);
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

bool PowerSignals::Received() {
  // Once true, nothing more is read; later signals stay pending until the destructor drains them.
  if (received_) return true;
  signalfd_siginfo info{};
  received_ = ::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
  return received_;
}

}  // namespace zeb
