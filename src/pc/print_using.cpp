// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/print_using.h"

#include <cmath>
#include <cstdio>

namespace zeb {
namespace {

struct Picture {
  int integerPositions = 0;  // "#" and "," before the point
  int decimals = 0;          // "#" after the point
  bool hasPoint = false;
  bool commas = false;
};

Picture Parse(std::string_view picture) {
  Picture p;
  for (char c : picture) {
    if (c == '.' && !p.hasPoint) {
      p.hasPoint = true;
    } else if (c == '#') {
      (p.hasPoint ? p.decimals : p.integerPositions)++;
    } else if (c == ',' && !p.hasPoint) {
      p.integerPositions++;
      p.commas = true;
    }
  }
  return p;
}

std::string WithCommas(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The digits of a non-negative whole number held in a double, exactly.
std::string WholeDigits(double value) {
  char buffer[400];  // DBL_MAX has 309 digits
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace

std::string FormatUsing(std::string_view picture, double number) {
  const Picture p = Parse(picture);
  // Round half away from zero at the picture's decimals, in whole units; the
  // digits come from the double itself, so no size overflows an integer type.
  const double scaled = std::round(std::fabs(number) * std::pow(10.0, p.decimals));
  std::string digits = WholeDigits(scaled);
  const bool negative = number < 0 && scaled != 0;
  if (digits.size() <= static_cast<std::size_t>(p.decimals)) {
    digits.insert(0, static_cast<std::size_t>(p.decimals) + 1 - digits.size(), '0');
  }
  const std::size_t split = digits.size() - static_cast<std::size_t>(p.decimals);

  std::string integer = digits.substr(0, split);
  if (p.commas) integer = WithCommas(integer);
  const std::string fraction = p.hasPoint ? "." + digits.substr(split) : "";

  std::string lead = (negative ? "-" : "") + integer;
  if (static_cast<int>(lead.size()) > p.integerPositions && integer == "0" && p.hasPoint) {
    lead = negative ? "-" : "";  // ".50" where "0.50" does not fit
  }
  if (static_cast<int>(lead.size()) > p.integerPositions) {
    return std::string("%") + (negative ? "-" : "") + integer + fraction;
  }
  return std::string(p.integerPositions - lead.size(), ' ') + lead + fraction;
}

std::string FormatNumber(double number) {
  char buffer[64];
  if (std::fabs(number) < 1e15 && number == std::floor(number)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(number));
  } else {
    std::snprintf(buffer, sizeof buffer, "%.7g", std::fabs(number));
  }
  return std::string(number < 0 ? "-" : " ") + buffer + " ";
}

}  // namespace zeb
