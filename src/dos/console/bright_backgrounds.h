// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sixteen background colours for a program on the text page: bit 7 of the
// attributes brightens the background while the guard lives. After, the page
// blinks again, and the cells the program left with a bright background take
// its dark half, so that nothing it drew starts to blink.
#include "pc/pc.h"

namespace zeb {

class BrightBackgrounds {
 public:
  explicit BrightBackgrounds(Pc& pc);
  ~BrightBackgrounds();
  BrightBackgrounds(const BrightBackgrounds&) = delete;
  BrightBackgrounds& operator=(const BrightBackgrounds&) = delete;

 private:
  Pc& pc_;
  TextBit7 before_;
};

// The blinking page's attribute for a bright-background one: the
// background's dark half, and a foreground that stays apart from it.
std::uint8_t BlinkingPageAttribute(std::uint8_t brightBackgroundAttribute);

}  // namespace zeb
