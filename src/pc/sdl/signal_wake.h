// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SDL sleeps on the X connection alone, so a power-off signal (taken from a
// signal descriptor, not by a handler) would wait for the next timed wake. A
// thread waits on the descriptor instead and wakes SDL with an event when a
// signal is there; the PC then takes it at its next idle point.
#include <thread>

namespace zeb {

class SignalWake {
 public:
  explicit SignalWake(int signalFd);  // starts watching
  ~SignalWake();                      // stops and joins the thread
  SignalWake(const SignalWake&) = delete;
  SignalWake& operator=(const SignalWake&) = delete;

 private:
  int stop_[2] = {-1, -1};  // a pipe: written to end the watch
  std::thread thread_;
};

}  // namespace zeb
