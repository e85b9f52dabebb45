// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/bright_backgrounds.h"

#include "dos/console/terminal_colours.h"

namespace zeb {

// The initialiser list reads the old meaning of bit 7 before the body changes it; the destructor
// needs that value.
BrightBackgrounds::BrightBackgrounds(Pc& pc) : pc_(pc), before_(pc.TextBit7Mode()) {
  pc_.SetTextBit7(TextBit7::BrightBackground);
}

BrightBackgrounds::~BrightBackgrounds() {
  if (before_ == TextBit7::BrightBackground || pc_.Mode() != DisplayMode::Text) {
    pc_.SetTextBit7(before_);
    return;
  }
  // The cells are converted before bit 7 changes its meaning, so none of them blinks in between.
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      TextCell cell = pc_.Text().At(row, column);
      if ((cell.attribute & 0x80) == 0) continue;
      cell.attribute = BlinkingPageAttribute(cell.attribute);
      pc_.SetTextCell(row, column, cell);
    }
  }
  pc_.SetTextBit7(before_);
}

// 0x9F, white on bright blue, becomes 0x1F. 0x91 would become blue on blue, so its foreground is
// replaced by the nearest other colour.
std::uint8_t BlinkingPageAttribute(std::uint8_t attribute) {
  const int foreground = attribute & 15, background = attribute >> 4;
  const int dark = background & 7;
  const int shown = foreground == dark && foreground != background
                        ? NearestPcColourBesides(kPageRgb[foreground], dark)
                        : foreground;
  return static_cast<std::uint8_t>(shown | dark << 4);
}

}  // namespace zeb
