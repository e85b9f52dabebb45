// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The scale of the window, (640 x 480) times it, chosen so that the window
// fits the display's work area with room for a title bar: a window larger
// than the screen puts its title bar and buttons out of reach.
#include <optional>
#include <string>

namespace zeb {

struct WorkArea {
  int width = 0, height = 0;
};

struct WindowScaleChoice {
  double scale = 1;
  // Why the asked-for scale was not taken, for one line on standard error.
  std::optional<std::string> reduced;
};

// `asked` 0 or less: the largest whole scale that fits (a fraction when not
// even 1 does). A scale asked for is kept when its window fits, else reduced
// to the largest that fits (whole when one does). With no work area known
// the asked-for scale stands, or `fallback`.
WindowScaleChoice ChooseWindowScale(double asked, std::optional<WorkArea> area, double fallback);

}  // namespace zeb
