// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the display shows as RGB pixels: the graphics page through the
// palette, or the text page's cells through the glyphs.
#include <cstdint>
#include <vector>

#include "pc/pc.h"

namespace zeb {

// 640 x 350 RGB of what the display shows (graphics page through the palette,
// or the text page), without the mouse cursor.
std::vector<std::uint32_t> DisplayRgb(const Pc& pc);
// Renders the page pixels of `area` into `rgb` (640 x 350); on the text page
// every cell the area touches, whole.
void RenderArea(const Pc& pc, const Rect& area, std::vector<std::uint32_t>& rgb);

}  // namespace zeb
