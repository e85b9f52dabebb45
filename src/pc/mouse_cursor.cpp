#include "pc/mouse_cursor.h"

#include <array>

#include "pc/pages.h"

namespace zeb {
namespace {

// The default graphics cursor of the Microsoft mouse driver: a white arrow
// with a black border. Bit 15 is the leftmost pixel.
constexpr std::array<std::uint16_t, kCursorSize> kScreenMask = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F};
constexpr std::array<std::uint16_t, kCursorSize> kCursorMask = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
constexpr std::uint32_t kAllColourBits = 0xFFFFFF;

}  // namespace

void DrawMouseCursor(std::vector<std::uint32_t>& rgb, int x, int y) {
  for (int row = 0; row < kCursorSize; ++row) {
    const int py = y + row;
    if (py < 0 || py >= kPageHeight) continue;
    for (int column = 0; column < kCursorSize; ++column) {
      const int px = x + column;
      if (px < 0 || px >= kPageWidth) continue;
      const std::uint16_t bit = 0x8000 >> column;
      std::uint32_t& pixel = rgb[static_cast<std::size_t>(py) * kPageWidth + px];
      if (!(kScreenMask[row] & bit)) pixel = 0;
      if (kCursorMask[row] & bit) pixel ^= kAllColourBits;
    }
  }
}

}  // namespace zeb
