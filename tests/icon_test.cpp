// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop icon: the area scaling keeps colours and proportions, and the
// icon shows the blue "Z" above the green lamp on a grey panel.
#include "icon.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "pc/pages.h"

namespace zeb::icon {
namespace {

std::uint32_t At(const Image& image, int x, int y) {
  return image.rgb[static_cast<std::size_t>(y) * image.width + x];
}

TEST(ScaleByArea, AveragesTheSourceAreaEachPixelCovers) {
  const Image checker{2, 2, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}};
  const Image stripes{4, 1, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}};
  const Image thirds{3, 1, {0x000000, 0x000000, 0xFFFFFF}};
  const struct {
    const Image& source;
    int width, height;
    std::vector<std::uint32_t> expected;
  } cases[] = {
      {checker, 1, 1, {0x808080}},  // four pixels into one
      {checker,
       4,
       4,
       {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF,  // each doubled
        0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF,
        0xFFFFFF, 0x000000, 0x000000}},
      {stripes, 2, 1, {0xFF0000, 0x0000FF}},  // halves stay apart
      {stripes, 1, 1, {0x800080}},            // channels averaged apart
      {thirds, 2, 1, {0x000000, 0xAAAAAA}},   // 1.5 pixels each: 0 and 2/3 white
  };
  for (const auto& c : cases) {
    const Image scaled = ScaleByArea(c.source, c.width, c.height);
    EXPECT_EQ(scaled.width, c.width);
    EXPECT_EQ(scaled.height, c.height);
    EXPECT_EQ(scaled.rgb, c.expected)
        << c.source.width << "x" << c.source.height << " to " << c.width << "x" << c.height;
  }
}

TEST(ScaleByArea, RefusesEmptyImagesAndSizes) {
  const Image one{1, 1, {0x123456}};
  EXPECT_THROW(ScaleByArea(one, 0, 4), std::invalid_argument);
  EXPECT_THROW(ScaleByArea(one, 4, -1), std::invalid_argument);
  EXPECT_THROW(ScaleByArea(Image{}, 4, 4), std::invalid_argument);
  EXPECT_THROW(ScaleByArea(Image{2, 2, {0}}, 4, 4), std::invalid_argument);
}

TEST(Icon, ShowsTheBlueZAboveTheGreenLampOnAGreyPanel) {
  const std::uint32_t grey = EgaRgb(7), blue = EgaRgb(1), green = EgaRgb(58);
  const Image scene = DrawScene();
  // 64 x 47 page pixels show as a square on the 4:3 display.
  ASSERT_EQ(scene.width, 64);
  ASSERT_EQ(scene.height, 47);
  EXPECT_EQ(At(scene, 0, 0), 0x000000u) << "black outline";
  EXPECT_EQ(At(scene, 3, 25), grey) << "panel face";
  // The Z: its top bar is blue across, its middle has a blue diagonal.
  int blueInTopBar = 0;
  for (int x = 20; x < 44; ++x) blueInTopBar += At(scene, x, 6) == blue;
  EXPECT_GE(blueInTopBar, 15);
  // The lamp, centred below.
  EXPECT_EQ(At(scene, 31, 36), green);
  EXPECT_EQ(At(scene, 20, 36), grey) << "the button's face left of the lamp";

  const Image icon = Icon(256);
  ASSERT_EQ(icon.width, 256);
  ASSERT_EQ(icon.height, 256);
  EXPECT_EQ(At(icon, 150, 195), green) << "the lamp, scaled with the scene";
  EXPECT_EQ(Icon(16).rgb.size(), 256u);
}

}  // namespace
}  // namespace zeb::icon
