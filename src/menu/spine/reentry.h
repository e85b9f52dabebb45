// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Re-entry points. A command ends by naming the point where the menu goes on;
// one driver loop enters it, so no command ever calls back into the loop.
namespace zeb {

enum class Point {
  ReinitScreen,      // graphics page, palette, whole main screen
  RedrawMainScreen,  // work area, both panels and lists
  RedrawLists,       // group lines and program list (cursor hidden on entry)
  MainLoop,          // the idle main screen
  ScreenSaver,
  EndProgram,  // the menu program ends with `status`
};

struct Next {
  Point point;
  int status = 0;
};

inline constexpr Next Continue(Point point) {
  return Next{point, 0};
}
inline constexpr Next EndProgram(int status) {
  return Next{Point::EndProgram, status};
}

}  // namespace zeb
