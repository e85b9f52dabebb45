// SPDX-License-Identifier: GPL-2.0-or-later
// The display's pixels as RGB, drawn from the pages, the palette and the glyphs.
#include "pc/render/render.h"

#include <array>

#include "pc/font.h"

namespace zeb {
namespace {

// The text cells under `area` (whole cells).
void RenderText(const Pc& pc, const Rect& area, std::uint32_t* rgb) {
  const Palette& palette = pc.CurrentPalette();
  // Bottom and Right are exclusive, so one is subtracted before dividing: an area with y 10 and
  // height 10 ends at 20, and 19 / 14 gives row 1, so rows 0 and 1 are drawn. The area must be
  // non-empty and inside the page, which RenderArea sees to.
  const int lastRow = (area.Bottom() - 1) / kTextCellHeight, lastColumn = (area.Right() - 1) / 8;
  for (int row = area.y / kTextCellHeight; row <= lastRow; ++row) {
    for (int column = area.x / 8; column <= lastColumn; ++column) {
      // The loops count cells from 0, At counts them from 1.
      const TextCell& cell = pc.Text().At(row + 1, column + 1);
      const std::uint32_t ink = EgaRgb(palette.registers[cell.attribute & 15]);
      const std::uint32_t paper =
          EgaRgb(palette.registers[TextBackground(cell.attribute, pc.TextBit7Mode())]);
      const auto& glyph = kGlyphs8x14[cell.character];
      for (int r = 0; r < kTextCellHeight; ++r) {
        std::uint32_t* line = rgb + (row * kTextCellHeight + r) * kPageWidth + column * 8;
        // Bit 0x80 of a glyph row is its leftmost pixel.
        for (int b = 0; b < 8; ++b) line[b] = (glyph[r] & (0x80 >> b)) ? ink : paper;
      }
    }
  }
}

void RenderGraphics(const Pc& pc, const Rect& area, std::uint32_t* rgb) {
  std::array<std::uint32_t, 16> colours{};
  // Resolving the 16 registers once leaves a plain lookup per pixel; page pixels must therefore
  // stay below 16.
  for (int a = 0; a < 16; ++a) colours[a] = EgaRgb(pc.CurrentPalette().registers[a]);
  const auto& pixels = pc.Graphics().pixels;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * kPageWidth + area.x;
    for (std::size_t i = start; i < start + area.width; ++i) rgb[i] = colours[pixels[i]];
  }
}

}  // namespace

void RenderArea(const Pc& pc, const Rect& area, std::vector<std::uint32_t>& rgb) {
  // Clipping comes first because both renderers index the page and rgb without bounds checks.
  const Rect clipped = Intersection(area, Rect{0, 0, kPageWidth, kPageHeight});
  if (clipped.Empty()) return;
  if (pc.Mode() == DisplayMode::Text) {
    RenderText(pc, clipped, rgb.data());
  } else {
    RenderGraphics(pc, clipped, rgb.data());
  }
}

std::vector<std::uint32_t> DisplayRgb(const Pc& pc) {
  std::vector<std::uint32_t> rgb(kPageWidth * kPageHeight);
  RenderArea(pc, Rect{0, 0, kPageWidth, kPageHeight}, rgb);
  return rgb;
}

}  // namespace zeb
