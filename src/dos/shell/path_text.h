// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Absolute DOS paths as text: without their dots, and whether one lies in
// another (what DELTREE must not take away from under the user, where XCOPY
// /S would copy into itself).
#include <algorithm>
#include <string>
#include <vector>

#include "dos/shell/command_line.h"

namespace zeb {

// "C:\A\.\B\..\C" -> "C:\A\C": an absolute DOS path without its dots.
inline std::string WithoutDots(const std::string& absolute) {
  std::vector<std::string> names;
  std::size_t at = 3;  // after "C:\"
  while (at <= absolute.size()) {
    const std::size_t end = std::min(absolute.find_first_of("\\/", at), absolute.size());
    const std::string name = absolute.substr(at, end - at);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    at = end + 1;
  }
  std::string path = absolute.substr(0, 2) + "\\";
  for (std::size_t i = 0; i < names.size(); ++i) path += (i > 0 ? "\\" : "") + names[i];
  return path;
}

// True when `inner` is `outer` or lies below it ("C:\A\B" in "C:\A", not in
// "C:\AB"), dots in them taken as they lead.
inline bool WithinOrSame(const std::string& inner, const std::string& outer) {
  const std::string a = ToUpper(WithoutDots(inner)), b = ToUpper(WithoutDots(outer));
  return a == b || (a.size() > b.size() && a.compare(0, b.size(), b) == 0 &&
                    (b.back() == '\\' || a[b.size()] == '\\'));
}

}  // namespace zeb
