// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether one absolute DOS path lies in another: what DELTREE must not take
// away from under the user, and where XCOPY /S would copy into itself.
#include <string>

#include "dos/shell/command_line.h"

namespace zeb {

// True when `inner` is `outer` or lies below it ("C:\A\B" in "C:\A", not in "C:\AB").
inline bool WithinOrSame(const std::string& inner, const std::string& outer) {
  const std::string a = ToUpper(inner), b = ToUpper(outer);
  return a == b || (a.size() > b.size() && a.compare(0, b.size(), b) == 0 &&
                    (b.back() == '\\' || a[b.size()] == '\\'));
}

}  // namespace zeb
