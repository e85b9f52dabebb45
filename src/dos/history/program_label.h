// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the menu tells DOS about the program its batch file runs next: the
// group and line it was started from and its name, so the launch history can
// say which menu entry a command line belongs to.
#include <string>

namespace zeb {

struct ProgramLabel {
  int group = 0;     // 1..15
  int line = 0;      // 1..15
  std::string name;  // as the menu shows it (code page 437)
  bool operator==(const ProgramLabel&) const = default;
};

}  // namespace zeb
