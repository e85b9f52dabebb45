// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop icon: a lamp button under the "Z" of the menu's title, drawn on
// the PC's graphics page with the menu's own panels, button and font, then
// scaled to the square sizes a desktop asks for.
#include <cstdint>
#include <vector>

namespace zeb::icon {

// An image of 0xRRGGBB pixels, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
};

// The icon scene as the display shows the page: page pixels, uncorrected.
Image DrawScene();

// Scales by area: each target pixel is the mean of the source area it covers,
// so a size between two sources blends instead of dropping rows.
Image ScaleByArea(const Image& source, int width, int height);

// The icon at size x size (the page's pixels are taller than wide; the
// square scale makes up for it).
Image Icon(int size);

}  // namespace zeb::icon
