// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What DATE and TIME accept: "mm-dd-yy" (or "/" or "." between, a year of
// two or four digits, 1980 to 2099) and "hh[:mm[:ss[.cc]]]" with an optional
// "a" or "p" (and "m") for a 12-hour time.
#include <optional>
#include <string_view>

namespace zeb {

struct DateEntry {
  int year = 1980, month = 1, day = 1;
};

std::optional<DateEntry> ParseDate(std::string_view text);
// Whole seconds since midnight.
std::optional<int> ParseTime(std::string_view text);

}  // namespace zeb
