// SPDX-License-Identifier: GPL-2.0-or-later
// The arrow cursor overlay: its shape against the driver's masks, clipping at
// the page edges, and the host pointer's image of it at the window's scale.
#include "pc/render/mouse_cursor.h"

#include <gtest/gtest.h>

#include "pc/pages.h"

namespace zeb {
namespace {

constexpr std::uint32_t kGrey = 0x555555;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::vector<std::uint32_t> GreyFrame() {
  return std::vector<std::uint32_t>(kPageWidth * kPageHeight, kGrey);
}

std::uint32_t At(const std::vector<std::uint32_t>& rgb, int x, int y) {
  return rgb[static_cast<std::size_t>(y) * kPageWidth + x];
}

TEST(MouseCursorTest, ArrowIsWhiteInsideBlackBorderAndLeavesTheRest) {
  std::vector<std::uint32_t> rgb = GreyFrame();
  DrawMouseCursor(rgb, 100, 50);
  const struct {
    int dx, dy;
    std::uint32_t colour;
  } cases[] = {
      {0, 0, 0},       {1, 0, 0},      {2, 0, kGrey},  // tip: border, then background
      {1, 1, kWhite},  {0, 1, 0},      {2, 1, 0},      {3, 1, kGrey},
      {1, 8, kWhite},  {8, 8, kWhite}, {10, 9, 0},     {15, 15, kGrey},
      {7, 14, kWhite}, {-1, 0, kGrey}, {0, -1, kGrey}, {16, 0, kGrey},
  };
  for (const auto& c : cases)
    EXPECT_EQ(At(rgb, 100 + c.dx, 50 + c.dy), c.colour) << c.dx << "," << c.dy;
}

TEST(MouseCursorTest, CursorAtTheCornersIsCutOff) {
  std::vector<std::uint32_t> rgb = GreyFrame();
  DrawMouseCursor(rgb, kPageWidth - 1, kPageHeight - 1);
  EXPECT_EQ(At(rgb, kPageWidth - 1, kPageHeight - 1), 0u);
  EXPECT_EQ(At(rgb, kPageWidth - 2, kPageHeight - 1), kGrey);

  rgb = GreyFrame();
  DrawMouseCursor(rgb, -1, -1);  // only the part inside the page
  EXPECT_EQ(At(rgb, 0, 0), kWhite);
  EXPECT_EQ(At(rgb, 1, 0), 0u);
}

// The host's image of the arrow is, pixel for pixel, what the window shows of
// the arrow drawn at the page's top left and scaled: transparent where the
// page shows through.
TEST(MouseCursorTest, TheHostImageIsTheArrowAsTheWindowScalesIt) {
  constexpr std::uint32_t kMarker = 0x123456;
  for (const ViewRect view : {ViewRect{0, 0, 1280, 960}, ViewRect{0, 0, 640, 480},
                              ViewRect{100, 0, 1000, 750}, ViewRect{0, 0, 1920, 1440}}) {
    std::vector<std::uint32_t> rgb(kPageWidth * kPageHeight, kMarker);
    DrawMouseCursor(rgb, 0, 0);
    const int pitch = view.Right();
    std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch) * view.Bottom());
    ScaleInto(rgb, view, view, window.data(), pitch);

    const CursorImage image = ArrowImage(view);
    const ViewRect box = WindowArea(view, {0, 0, kCursorSize, kCursorSize});
    ASSERT_EQ(image.width, box.width) << view.width;
    ASSERT_EQ(image.height, box.height) << view.width;
    int mismatches = 0;
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) {
        const std::uint32_t shown = window[static_cast<std::size_t>(box.y + y) * pitch + box.x + x];
        const std::uint32_t pixel = image.argb[static_cast<std::size_t>(y) * box.width + x];
        const std::uint32_t expected = shown == kMarker ? 0 : 0xFF000000 | shown;
        mismatches += pixel != expected;
      }
    }
    EXPECT_EQ(mismatches, 0) << view.width << "x" << view.height;
  }
  EXPECT_TRUE(ArrowImage(ViewRect{}).argb.empty()) << "no display shown, no arrow";
}

}  // namespace
}  // namespace zeb
