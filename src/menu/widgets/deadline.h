// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The moment a number of seconds after a screen was drawn, by the clock's
// seconds since midnight. The time is counted on across midnight, when the
// clock starts again at 0: a screen drawn just before midnight still closes.
#include <cmath>

#include "pc/pc.h"

namespace zeb {

class Deadline {
 public:
  Deadline(Pc& pc, double seconds)
      : pc_(pc), start_(pc.SecondsSinceMidnight()), at_(std::round(start_ + seconds)) {}
  bool Passed() const {
    double now = pc_.SecondsSinceMidnight();
    if (now < start_) now += kSecondsPerDay;
    return at_ <= now;
  }

 private:
  static constexpr double kSecondsPerDay = 86400;
  Pc& pc_;
  double start_;
  double at_;
};

}  // namespace zeb
