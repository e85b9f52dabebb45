// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/window_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zeb {

namespace {

constexpr int kUnitWidth = 640, kUnitHeight = 480;
constexpr int kTitleBarRoom = 48;
constexpr double kSmallestScale = 0.25;

// The largest scale whose window fits: whole when one does.
double LargestFitting(const WorkArea& area) {
  // The tighter direction decides. For 1920 x 1080 the width allows 3 and the height (1080 - 48) /
  // 480 = 2.15, so the result is 2. Below 1 the smallest scale is a floor, even where its window
  // does not fit.
  const double fits = std::min(static_cast<double>(area.width) / kUnitWidth,
                               static_cast<double>(area.height - kTitleBarRoom) / kUnitHeight);
  if (fits >= 1) return std::floor(fits);
  // Two decimals, down, so that the window stays inside.
  return std::max(kSmallestScale, std::floor(fits * 100) / 100);
}

bool Fits(double scale, const WorkArea& area) {
  // Compares the rounded pixel sizes, the same ones Reason prints.
  return std::lround(kUnitWidth * scale) <= area.width &&
         std::lround(kUnitHeight * scale) <= area.height - kTitleBarRoom;
}

std::string Reason(double asked, double scale, const WorkArea& area) {
  char text[200];
  std::snprintf(text, sizeof text,
                "--scale %g makes a %ld x %ld window, larger than the screen's %d x %d; "
                "using %g",
                asked, std::lround(kUnitWidth * asked), std::lround(kUnitHeight * asked),
                area.width, area.height, scale);
  return text;
}

}  // namespace

WindowScaleChoice ChooseWindowScale(double asked, std::optional<WorkArea> area, double fallback) {
  // An area no taller than the title bar's room counts as unknown, which keeps LargestFitting's
  // height positive.
  if (!area || area->width <= 0 || area->height <= kTitleBarRoom) {
    return {asked > 0 ? asked : fallback, std::nullopt};
  }
  if (asked <= 0) return {LargestFitting(*area), std::nullopt};
  if (Fits(asked, *area)) return {asked, std::nullopt};
  // On 1920 x 1080 a scale of 1.5 was kept above, while 3 needs 1440 lines and becomes 2, with the
  // reason.
  const double scale = LargestFitting(*area);
  return {scale, Reason(asked, scale, *area)};
}

}  // namespace zeb
