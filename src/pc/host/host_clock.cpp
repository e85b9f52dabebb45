// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/host_clock.h"

#include <algorithm>

namespace zeb {

// Splits a moment into the local fields of its whole second, cached between calls, and a freshly
// added fraction; localtime_r runs only when that second changes.
LocalTime HostClock::At(std::chrono::system_clock::time_point when) {
  const std::time_t second = std::chrono::system_clock::to_time_t(when);
  if (second != second_) {
    std::tm local{};
    localtime_r(&second, &local);
    local_ = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
              local.tm_hour,        local.tm_min,     static_cast<double>(local.tm_sec)};
    second_ = second;
  }
  const double fraction =
      std::chrono::duration<double>(when - std::chrono::system_clock::from_time_t(second)).count();
  LocalTime now = local_;
  // Keeps seconds below 60: a leap second's 60 becomes 59.999999.
  now.second = std::clamp(now.second + fraction, 0.0, 59.999999);
  return now;
}

}  // namespace zeb
