// The arrow cursor overlay: its shape against the driver's masks, and clipping
// at the page edges.
#include "pc/mouse_cursor.h"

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

}  // namespace
}  // namespace zeb
