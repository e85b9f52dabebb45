// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The host's local date and time for the PC's clock, which the menu reads at
// every pass of its loop: the conversion to local time (time zone rules and
// all) is done once a second, and the fraction of the second added to it.
#include <chrono>
#include <ctime>

#include "pc/clock.h"

namespace zeb {

class HostClock {
 public:
  LocalTime Now() { return At(std::chrono::system_clock::now()); }
  LocalTime At(std::chrono::system_clock::time_point when);

 private:
  std::time_t second_ = -1;  // the whole second `local_` holds
  LocalTime local_;
};

}  // namespace zeb
