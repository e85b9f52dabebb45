// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/render/text_blink.h"

#include <algorithm>
#include <cmath>

namespace zeb {
namespace {

constexpr double kHalfPeriodSeconds = 16.0 / 60.0;  // 16 frames of a 60 Hz display
constexpr int kCursorFirstLine = 12;                // scan lines 12-13 of 14

std::uint32_t* CellLine(std::vector<std::uint32_t>& rgb, int row, int column, int line) {
  return &rgb[((row - 1) * kTextCellHeight + line) * kPageWidth + (column - 1) * kGraphicsCell];
}

}  // namespace

BlinkPhase BlinkPhaseAt(double seconds) {
  // Even half periods are On, beginning with the one at 0. At 0.3 s the quotient is 1.125, so half
  // is 1 and the phase is Off.
  const auto half = static_cast<long long>(std::floor(seconds / kHalfPeriodSeconds));
  return half % 2 == 0 ? BlinkPhase::On : BlinkPhase::Off;
}

double SecondsToNextBlinkPhase(double seconds) {
  const double half = std::floor(seconds / kHalfPeriodSeconds);
  // At 0.3 s this gives 2 * 0.2667 - 0.3, about 0.233 s. The max keeps rounding at a boundary from
  // yielding a negative wait.
  return std::max((half + 1) * kHalfPeriodSeconds - seconds, 0.0);
}

void DrawTextBlink(const Pc& pc, BlinkPhase phase, std::vector<std::uint32_t>& rgb) {
  DrawTextBlinkIn(pc, phase, Rect{0, 0, kPageWidth, kPageHeight}, rgb);
}

void DrawTextBlinkIn(const Pc& pc, BlinkPhase phase, const Rect& area,
                     std::vector<std::uint32_t>& rgb) {
  if (pc.Mode() != DisplayMode::Text || area.Empty()) return;
  const Palette& palette = pc.CurrentPalette();
  // The frame must already hold the steady picture: the Off phase only paints over blinking
  // characters and the On phase only adds the cursor, and neither restores what the other drew.
  if (phase == BlinkPhase::Off) {
    // With bright backgrounds no character blinks.
    if (pc.TextBit7Mode() != TextBit7::Blink) return;
    // The area is not clipped here, so it must lie inside the page. The added 1 turns the index
    // into the cell numbering that At uses.
    const int lastRow = (area.Bottom() - 1) / kTextCellHeight + 1;
    const int lastColumn = (area.Right() - 1) / kGraphicsCell + 1;
    for (int row = area.y / kTextCellHeight + 1; row <= lastRow; ++row) {
      for (int column = area.x / kGraphicsCell + 1; column <= lastColumn; ++column) {
        const TextCell& cell = pc.Text().At(row, column);
        if ((cell.attribute & 0x80) == 0) continue;
        // The mask drops the blink bit, leaving eight backgrounds: attribute 0x9E gives 9 & 7,
        // register 1.
        const std::uint32_t paper = EgaRgb(palette.registers[(cell.attribute >> 4) & 7]);
        for (int line = 0; line < kTextCellHeight; ++line) {
          std::uint32_t* pixels = CellLine(rgb, row, column, line);
          for (int x = 0; x < kGraphicsCell; ++x) pixels[x] = paper;
        }
      }
    }
    return;
  }
  if (pc.CursorShape() == TextCursor::Hidden) return;
  const int row = pc.CursorRow(), column = pc.CursorColumn();
  // A cursor cell that the area merely touches gets its whole underline, as whole cells are drawn
  // above.
  if (Intersection(area, TextCellArea(row, column)).Empty()) return;
  const TextCell& cell = pc.Text().At(row, column);
  const std::uint32_t ink = EgaRgb(palette.registers[cell.attribute & 15]);
  for (int line = kCursorFirstLine; line < kTextCellHeight; ++line) {
    std::uint32_t* pixels = CellLine(rgb, row, column, line);
    for (int x = 0; x < kGraphicsCell; ++x) pixels[x] = ink;
  }
}

Rect TextCellArea(int row, int column) {
  return {(column - 1) * kGraphicsCell, (row - 1) * kTextCellHeight, kGraphicsCell,
          kTextCellHeight};
}

}  // namespace zeb
