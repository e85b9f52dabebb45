// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/render/mouse_cursor.h"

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
constexpr std::uint32_t kOpaque = 0xFF000000;

// Where both masks are set the driver inverts the pixel under the arrow,
// which an image cannot; this arrow has no such pixel.
constexpr bool NoPixelInverts() {
  for (int row = 0; row < kCursorSize; ++row) {
    if (kScreenMask[row] & kCursorMask[row]) return false;
  }
  return true;
}
static_assert(NoPixelInverts());

}  // namespace

ArrowPixel ArrowPixelAt(int column, int row) {
  const std::uint16_t bit = 0x8000 >> column;
  if (kCursorMask[row] & bit) return ArrowPixel::White;
  return (kScreenMask[row] & bit) ? ArrowPixel::Kept : ArrowPixel::Black;
}

void DrawMouseCursor(std::vector<std::uint32_t>& rgb, int x, int y) {
  for (int row = 0; row < kCursorSize; ++row) {
    const int py = y + row;
    if (py < 0 || py >= kPageHeight) continue;
    for (int column = 0; column < kCursorSize; ++column) {
      const int px = x + column;
      if (px < 0 || px >= kPageWidth) continue;
      std::uint32_t& pixel = rgb[static_cast<std::size_t>(py) * kPageWidth + px];
      const ArrowPixel shown = ArrowPixelAt(column, row);
      if (shown == ArrowPixel::Black) pixel = 0;
      if (shown == ArrowPixel::White) pixel = kAllColourBits;
    }
  }
}

CursorImage ArrowImage(const ViewRect& view) {
  if (view.Empty()) return {};  // a window with no room for the display
  const ViewRect box =
      WindowArea({0, 0, view.width, view.height}, {0, 0, kCursorSize, kCursorSize});
  CursorImage image{box.width, box.height,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(box.Area()), 0)};
  for (int y = 0; y < box.height; ++y) {
    const int row = static_cast<int>(static_cast<long long>(y) * kPageHeight / view.height);
    for (int x = 0; x < box.width; ++x) {
      const int column = static_cast<int>(static_cast<long long>(x) * kPageWidth / view.width);
      const ArrowPixel shown = ArrowPixelAt(column, row);
      std::uint32_t& pixel = image.argb[static_cast<std::size_t>(y) * box.width + x];
      if (shown == ArrowPixel::Black) pixel = kOpaque;
      if (shown == ArrowPixel::White) pixel = kOpaque | kAllColourBits;
    }
  }
  return image;
}

}  // namespace zeb
