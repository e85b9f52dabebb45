// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One row of an 8-pixel-wide glyph as the eight page bytes it paints: each set
// bit of the row (most significant bit leftmost) becomes the ink colour, each
// clear bit colour 0. A table of the 256 row patterns turns the eight tests a
// row would take into one masked copy.
#include <array>
#include <cstdint>
#include <cstring>

namespace zeb {

using GlyphRowBytes = std::array<std::uint8_t, 8>;

constexpr std::array<GlyphRowBytes, 256> MakeGlyphRowMasks() {
  std::array<GlyphRowBytes, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < 8; ++x) masks[bits][x] = (bits & (0x80 >> x)) ? 0xFF : 0x00;
  }
  return masks;
}

inline constexpr std::array<GlyphRowBytes, 256> kGlyphRowMasks = MakeGlyphRowMasks();
static_assert(kGlyphRowMasks[0x81][0] == 0xFF && kGlyphRowMasks[0x81][1] == 0 &&
              kGlyphRowMasks[0x81][7] == 0xFF);

// Paints the eight pixels at `line` for glyph row `bits` in colour `ink`.
inline void PaintGlyphRow(std::uint8_t* line, std::uint8_t bits, std::uint8_t ink) {
  std::uint64_t mask, pixels;
  std::memcpy(&mask, kGlyphRowMasks[bits].data(), sizeof mask);
  // The same byte in all eight places: the masked bytes, whatever their order.
  pixels = mask & (ink * 0x0101010101010101ULL);
  std::memcpy(line, &pixels, sizeof pixels);
}

}  // namespace zeb
