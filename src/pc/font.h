// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Code page 437 glyphs, converted at build time from Debian's console fonts:
// 8 x 8 for the graphics page, 8 x 14 for the text page. One byte per row,
// most significant bit leftmost.
#include <array>
#include <cstdint>

namespace zeb {

extern const std::array<std::array<std::uint8_t, 8>, 256> kGlyphs8x8;
extern const std::array<std::array<std::uint8_t, 14>, 256> kGlyphs8x14;

}  // namespace zeb
