// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The mouse driver's classic arrow cursor, drawn over a frame of what the
// display shows (never into the page itself), or handed to the host as an
// image at the window's scale.
#include <cstdint>
#include <vector>

#include "pc/render/window_view.h"

namespace zeb {

inline constexpr int kCursorSize = 16;  // 16 x 16 masks, hot spot at the top left

// Who shows the arrow: the frame (drawn over it, as the driver does) or the
// host, as its own pointer over the window.
enum class CursorDrawing { InFrame, ByHost };

// What the masks make of one pixel of the 16 x 16 box (screen AND mask, XOR
// cursor mask): the pixel under it kept, or set black or white.
enum class ArrowPixel { Kept, Black, White };
ArrowPixel ArrowPixelAt(int column, int row);

// Combines the arrow with `rgb` (640 x 350 pixels 0xRRGGBB) as the driver's
// screen and cursor masks do: screen AND mask, XOR cursor. Parts beyond the
// page edges are cut off.
void DrawMouseCursor(std::vector<std::uint32_t>& rgb, int x, int y);

// The arrow as `view` scales page pixels, for a host cursor: 0xAARRGGBB
// pixels, transparent where the masks keep the pixel under it; the hot spot
// is the top left.
struct CursorImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};
CursorImage ArrowImage(const ViewRect& view);

}  // namespace zeb
