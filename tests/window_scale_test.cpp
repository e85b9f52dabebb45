// SPDX-License-Identifier: GPL-2.0-or-later
// The window's scale against the display's work area: the window always fits
// with room for its title bar, whole scales where one fits.
#include "pc/host/window_scale.h"

#include <gtest/gtest.h>

#include <optional>

namespace zeb {
namespace {

struct ScaleCase {
  double asked;
  std::optional<WorkArea> area;
  double scale;
  bool reduced;
};

TEST(WindowScale, FitsTheWorkArea) {
  const ScaleCase cases[] = {
      {0, WorkArea{1920, 1080}, 2, false},      // 1280 x 960 fits, 1920 x 1440 does not
      {0, WorkArea{1600, 1200}, 2, false},      //
      {0, WorkArea{3840, 2160}, 4, false},      //
      {3, WorkArea{1920, 1080}, 2, true},       // reduced, said on standard error
      {1.5, WorkArea{1920, 1080}, 1.5, false},  // fractions as asked when they fit
      {2.5, WorkArea{1920, 1080}, 2, true},     //
      {0, WorkArea{800, 500}, 0.94, false},     // not even 1 fits: a fraction, down
      {0, std::nullopt, 2, false},              // unknown: the fallback
      {3, std::nullopt, 3, false},              //
  };
  for (const ScaleCase& c : cases) {
    const WindowScaleChoice choice = ChooseWindowScale(c.asked, c.area, 2);
    EXPECT_DOUBLE_EQ(choice.scale, c.scale) << c.asked;
    EXPECT_EQ(choice.reduced.has_value(), c.reduced) << c.asked;
    if (c.area) {
      EXPECT_LE(640 * choice.scale, c.area->width);
      EXPECT_LE(480 * choice.scale, c.area->height);
    }
  }
  EXPECT_EQ(ChooseWindowScale(3, WorkArea{1920, 1080}, 2).reduced,
            "--scale 3 makes a 1920 x 1440 window, larger than the screen's 1920 x 1080; "
            "using 2");
}

}  // namespace
}  // namespace zeb
