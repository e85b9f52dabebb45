#pragma once
// The mouse driver's classic arrow cursor, drawn over a frame of what the
// display shows (never into the page itself).
#include <cstdint>
#include <vector>

namespace zeb {

inline constexpr int kCursorSize = 16;  // 16 x 16 masks, hot spot at the top left

// Combines the arrow with `rgb` (640 x 350 pixels 0xRRGGBB) as the driver's
// screen and cursor masks do: screen AND mask, XOR cursor. Parts beyond the
// page edges are cut off.
void DrawMouseCursor(std::vector<std::uint32_t>& rgb, int x, int y);

}  // namespace zeb
