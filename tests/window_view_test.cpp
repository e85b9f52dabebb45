// SPDX-License-Identifier: GPL-2.0-or-later
// The display's place in a window: 4:3 fit, pointer mapping, changed areas and
// nearest-pixel scaling that agrees with the area mapping.
#include "pc/render/window_view.h"

#include <gtest/gtest.h>

#include "pc/pages.h"

namespace zeb {
namespace {

using Frame = std::vector<std::uint32_t>;

Frame BlankFrame() {
  return Frame(kPageWidth * kPageHeight, 0);
}

void Set(Frame& frame, int x, int y, std::uint32_t colour) {
  frame[static_cast<std::size_t>(y) * kPageWidth + x] = colour;
}

TEST(WindowViewTest, FitsTheLargestCentredFourByThreeRectangle) {
  const struct {
    int width, height;
    ViewRect view;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},  {1920, 1080, {240, 0, 1440, 1080}},
      {800, 1000, {0, 200, 800, 600}}, {640, 480, {0, 0, 640, 480}},
      {641, 480, {0, 0, 641, 480}},    {1, 1, {0, 0, 1, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitDisplay(c.width, c.height), c.view) << c.width << "x" << c.height;
}

TEST(WindowViewTest, PointerPositionsMapToPagePixelsClamped) {
  const ViewRect full{0, 0, 1280, 960};
  const ViewRect boxed{240, 0, 1440, 1080};
  const struct {
    ViewRect view;
    int x, y;
    PagePoint page;
  } cases[] = {
      {full, 0, 0, {0, 0}},         {full, 1279, 959, {639, 349}},
      {full, 640, 480, {320, 175}}, {full, 3, 2, {1, 0}},
      {full, 3, 3, {1, 1}},         {boxed, 100, 50, {0, 16}},
      {boxed, 240, 0, {0, 0}},      {boxed, 5000, 5000, {639, 349}},
      {full, -20, -20, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(PagePointAt(c.view, c.x, c.y), c.page) << c.x << "," << c.y;
}

TEST(WindowViewTest, ChangedAreaBoundsEveryDifference) {
  Frame before = BlankFrame(), after = BlankFrame();
  EXPECT_FALSE(ChangedArea(before, after));
  Set(after, kPageWidth - 1, kPageHeight - 1, 1);
  EXPECT_EQ(ChangedArea(before, after), (ViewRect{kPageWidth - 1, kPageHeight - 1, 1, 1}));
  Set(after, 3, 10, 1);
  Set(after, 600, 5, 1);
  EXPECT_EQ(ChangedArea(before, after), (ViewRect{3, 5, kPageWidth - 3, kPageHeight - 5}));
}

// Scaling the whole frame and taking the window area of a page rectangle
// must name exactly the window pixels that show it.
TEST(WindowViewTest, WindowAreaIsExactlyWhereScalingShowsThePageArea) {
  const ViewRect area{13, 7, 21, 9};
  Frame frame = BlankFrame();
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) Set(frame, x, y, 0xFFFFFF);
  for (auto [windowWidth, windowHeight] : {std::pair{1280, 960}, {1000, 800}, {640, 480}}) {
    const ViewRect view = FitDisplay(windowWidth, windowHeight);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(windowWidth) * windowHeight, 7);
    ScaleInto(frame, view, view, window.data(), windowWidth);
    const ViewRect shown = WindowArea(view, area);
    for (int y = 0; y < windowHeight; ++y) {
      for (int x = 0; x < windowWidth; ++x) {
        const bool inView =
            x >= view.x && x < view.x + view.width && y >= view.y && y < view.y + view.height;
        const bool inArea =
            x >= shown.x && x < shown.x + shown.width && y >= shown.y && y < shown.y + shown.height;
        const std::uint32_t expected = !inView ? 7 : inArea ? 0xFFFFFF : 0;
        ASSERT_EQ(window[static_cast<std::size_t>(y) * windowWidth + x], expected)
            << windowWidth << "x" << windowHeight << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace zeb
