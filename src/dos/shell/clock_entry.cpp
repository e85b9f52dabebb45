// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/clock_entry.h"

#include <charconv>
#include <vector>

namespace zeb {

namespace {

// Turns typed text into a checked date or time, or nothing when a part does not fit. ParseDate and
// ParseTime both let Numbers split the text, then check how many numbers came back and the range
// of each. Empty text passes Numbers as an empty list, so the callers have to refuse it by its
// count.
constexpr int kFirstYear = 1980, kLastYear = 2099;

// Numbers separated by any of `separators`; nothing if anything else is there.
std::optional<std::vector<int>> Numbers(std::string_view text, std::string_view separators) {
  std::vector<int> numbers;
  while (!text.empty()) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const auto used = static_cast<std::size_t>(end - text.data());
    // from_chars skips no blanks, so " 5" fails here, as does a number over four characters long,
    // such as "00012".
    if (error != std::errc() || used > 4) return std::nullopt;
    numbers.push_back(value);
    text.remove_prefix(used);
    if (text.empty()) break;
    // A separator needs something after it: "1-2-" is refused.
    if (separators.find(text.front()) == std::string_view::npos || text.size() == 1) {
      return std::nullopt;
    }
    text.remove_prefix(1);
  }
  return numbers;
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<DateEntry> ParseDate(std::string_view text) {
  const std::optional<std::vector<int>> numbers = Numbers(text, "-/.");
  if (!numbers || numbers->size() != 3) return std::nullopt;
  // Typed as month, day, year but stored year first.
  DateEntry date{(*numbers)[2], (*numbers)[0], (*numbers)[1]};
  // 80 to 99 become 1980 to 1999, and 0 to 79 become 2000 to 2079.
  if (date.year < 100) date.year += date.year >= 80 ? 1900 : 2000;
  // The month is checked before DaysIn uses it as an index into kDays.
  if (date.year < kFirstYear || date.year > kLastYear || date.month < 1 || date.month > 12 ||
      date.day < 1 || date.day > DaysIn(date.month, date.year)) {
    return std::nullopt;
  }
  return date;
}

std::optional<int> ParseTime(std::string_view text) {
  // A trailing "a", "p", "am" or "pm" in either case.
  int shift = -1;
  if (!text.empty() && (text.back() == 'm' || text.back() == 'M')) text.remove_suffix(1);
  if (!text.empty() && (text.back() == 'a' || text.back() == 'A')) shift = 0;
  if (!text.empty() && (text.back() == 'p' || text.back() == 'P')) shift = 12;
  if (shift >= 0) text.remove_suffix(1);
  const std::optional<std::vector<int>> numbers = Numbers(text, ":.");
  if (!numbers || numbers->empty() || numbers->size() > 4) return std::nullopt;
  int hour = (*numbers)[0];
  const int minute = numbers->size() > 1 ? (*numbers)[1] : 0;
  const int second = numbers->size() > 2 ? (*numbers)[2] : 0;
  const int hundredths = numbers->size() > 3 ? (*numbers)[3] : 0;
  if (shift >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12a gives 0, 12p gives 12 and 1p gives 13.
    hour = hour % 12 + shift;
  }
  if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) return std::nullopt;
  // Hundredths are checked, then dropped: "1:30p" gives 48600.
  return hour * 3600 + minute * 60 + second;
}

}  // namespace zeb
