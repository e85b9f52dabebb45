// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SIGTERM, SIGINT and SIGHUP switch the PC off as closing its window does: for
// the life of this object they are blocked and taken from a signal descriptor
// at the PC's idle points, so every program on the PC unwinds (PowerOff) and
// what it wrote stays on disk, instead of the process ending wherever it was.
#include <signal.h>

namespace zeb {

class PowerSignals {
 public:
  // Blocks the signals in the calling thread and in the threads it starts
  // afterwards; create it before any other thread. Throws std::system_error.
  PowerSignals();
  ~PowerSignals();
  PowerSignals(const PowerSignals&) = delete;
  PowerSignals& operator=(const PowerSignals&) = delete;

  // True once one of the signals has arrived (it stays true).
  bool Received();
  // Readable while a signal waits to be taken (for sleepers to wait on).
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  sigset_t previous_{};
  bool received_ = false;
};

}  // namespace zeb
