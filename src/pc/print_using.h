// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Number pictures: "#" a digit, "," left of the point a thousands separator
// and one more position, "." the point. Too wide: "%" and the full number.
#include <string>
#include <string_view>

namespace zeb {

std::string FormatUsing(std::string_view picture, double number);
// The plain number form: a blank or minus, the digits, a blank.
std::string FormatNumber(double number);

}  // namespace zeb
