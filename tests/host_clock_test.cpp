// SPDX-License-Identifier: GPL-2.0-or-later
// The host clock converts to local time once a second and adds the fraction:
// every reading equals the host's own conversion of that moment.
#include "pc/host/host_clock.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

LocalTime Direct(std::chrono::system_clock::time_point when) {
  const std::time_t second = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&second, &local);
  const double fraction =
      std::chrono::duration<double>(when - std::chrono::system_clock::from_time_t(second)).count();
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec + fraction};
}

TEST(HostClockTest, EveryReadingIsTheLocalTimeOfItsMoment) {
  using std::chrono::milliseconds;
  // Two seconds before midnight UTC: the steps cross a minute, an hour and a
  // day there.
  const auto start = std::chrono::system_clock::from_time_t(86400 * 20000 - 2);
  HostClock clock;
  for (const int ms : {0, 250, 999, 1000, 1500, 2000, 2001, 61000, 3600500}) {
    const auto when = start + milliseconds(ms);
    const LocalTime got = clock.At(when), expected = Direct(when);
    EXPECT_EQ(got.year, expected.year) << ms;
    EXPECT_EQ(got.month, expected.month) << ms;
    EXPECT_EQ(got.day, expected.day) << ms;
    EXPECT_EQ(got.hour, expected.hour) << ms;
    EXPECT_EQ(got.minute, expected.minute) << ms;
    EXPECT_NEAR(got.second, expected.second, 1e-6) << ms;
  }
}

}  // namespace
}  // namespace zeb
