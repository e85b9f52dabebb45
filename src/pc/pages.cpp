// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/pages.h"

namespace zeb {

Palette Palette::Default() {
  return Palette{{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}};
}

std::uint32_t EgaRgb(int displayColour) {
  // rgbRGB: bits 0-2 the high-intensity blue, green, red; bits 3-5 the low ones.
  auto level = [displayColour](int high, int low) {
    return static_cast<std::uint32_t>(2 * ((displayColour >> high) & 1) +
                                      ((displayColour >> low) & 1)) *
           0x55;
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

}  // namespace zeb
