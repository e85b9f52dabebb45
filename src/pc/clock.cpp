// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/clock.h"

#include <cmath>

namespace zeb {

// Moves a local time by turning it into one count of seconds and back, and leaves the host's time
// zone rules to mktime; neither function keeps any state.
LocalTime ShiftedBy(const LocalTime& time, std::int64_t seconds) {
  if (seconds == 0) return time;
  const double whole = std::floor(time.second);
  const std::int64_t total = DaysFromCivil(time.year, time.month, time.day) * 86400 +
                             time.hour * 3600 + time.minute * 60 +
                             static_cast<std::int64_t>(whole) + seconds;
  // Rounds towards the earlier day, as plain division would not: a total of -1 gives (-1 - 86399)
  // / 86400 = -1, so inDay is 86399, which is 23:59:59 on the day before.
  const std::int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  const std::int64_t inDay = total - days * 86400;
  LocalTime shifted = time;
  CivilFromDays(days, shifted.year, shifted.month, shifted.day);
  shifted.hour = static_cast<int>(inDay / 3600);
  shifted.minute = static_cast<int>(inDay / 60 % 60);
  shifted.second = static_cast<double>(inDay % 60) + (time.second - whole);
  return shifted;
}

std::time_t TimeStampOf(const LocalTime& time) {
  std::tm local{};
  local.tm_year = time.year - 1900;
  local.tm_mon = time.month - 1;
  local.tm_mday = time.day;
  local.tm_hour = time.hour;
  local.tm_min = time.minute;
  local.tm_sec = static_cast<int>(std::floor(time.second));
  local.tm_isdst = -1;  // the zone's rules decide, as for any local time
  return std::mktime(&local);
}

}  // namespace zeb
