// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC's one clock: seconds since power-on and the local date and time.
// The platform supplies it (Backend); the PC moves its date and time by
// whole seconds when DOS sets them, and everything that stamps a time (the
// clock on screen, PROMPT, the files DOS writes, the launch history) reads
// the PC's, never the platform's directly.
#include <cstdint>
#include <ctime>

#include "pc/civil_date.h"

namespace zeb {

struct LocalTime {
  int year = 1995, month = 1, day = 1;
  int hour = 9, minute = 0;
  double second = 0;  // 0 <= second < 60, with fractions
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since power-on (virtual in headless).
  virtual double Uptime() = 0;
  // Local date and time.
  virtual LocalTime Now() = 0;
};

// `time` moved by whole seconds, across days, months and years; the fraction
// of its second is kept.
LocalTime ShiftedBy(const LocalTime& time, std::int64_t seconds);

// The host's time stamp (seconds since the epoch) of a local date and time,
// through the host's time zone rules, so that a file stamped with it lists
// with that date and time; the fraction of the second is dropped.
std::time_t TimeStampOf(const LocalTime& time);

}  // namespace zeb
