// SPDX-License-Identifier: GPL-2.0-or-later
// Lines, boxes and filled boxes on the graphics page.
#include <algorithm>
#include <cstdlib>

#include "pc/pc.h"

namespace zeb {

// Points off the page are dropped silently, so DrawLine can walk through coordinates outside it.
// Neither changes_ nor drawn_ is updated here; that is left to the caller.
void Pc::SetPixel(int x, int y, int attribute) {
  if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return;
  graphics_.pixels[y * kPageWidth + x] = static_cast<std::uint8_t>(attribute & 15);
  // Pixel rows below the last text row belong to no cell; without this test the index would run
  // past the cell rows.
  if (y < kGraphicsRows * kGraphicsCell) {
    graphics_.cells[(y / kGraphicsCell) * kColumns + x / kGraphicsCell] = ' ';
  }
}

// Marks the text cells under a clipped rectangle as no longer holding a character.
void Pc::TouchCells(int x1, int y1, int x2, int y2) {
  const int lastRow = std::min(y2 / kGraphicsCell, kGraphicsRows - 1);
  for (int r = y1 / kGraphicsCell; r <= lastRow; ++r) {
    for (int c = x1 / kGraphicsCell; c <= x2 / kGraphicsCell; ++c) {
      graphics_.cells[r * kColumns + c] = ' ';
    }
  }
}

void Pc::DrawLine(int x1, int y1, int x2, int y2, int attribute) {
  // A straight line or single point is a box one pixel thick. FillBox clips, counts and records
  // it, so this path returns before doing so itself.
  if (x1 == x2 || y1 == y2) {
    FillBox(x1, y1, x2, y2, attribute);
    return;
  }
  drawn_.Add({std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1});
  // Bresenham, both end points included.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the loop plots (0,0), (1,0),
  // (2,1), (3,1).
  int error = dx + dy;
  for (;;) {
    SetPixel(x1, y1, attribute);
    if (x1 == x2 && y1 == y2) break;
    // Both tests below must use this one value, taken before error changes; when both hold, the
    // step is diagonal.
    const int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y1 += sy;
    }
  }
  ++changes_;
}

void Pc::DrawBox(int x1, int y1, int x2, int y2, int attribute) {
  DrawLine(x1, y1, x2, y1, attribute);
  DrawLine(x1, y2, x2, y2, attribute);
  DrawLine(x1, y1, x1, y2, attribute);
  DrawLine(x2, y1, x2, y2, attribute);
}

void Pc::FillBox(int x1, int y1, int x2, int y2, int attribute) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kPageWidth - 1);
  y2 = std::min(y2, kPageHeight - 1);
  // A box wholly off the page ends up inverted by the clipping: x from -9 to -3 becomes 0 to -3.
  // It counts as no change.
  if (x1 > x2 || y1 > y2) return;
  const auto value = static_cast<std::uint8_t>(attribute & 15);
  for (int y = y1; y <= y2; ++y) {
    auto* line = &graphics_.pixels[y * kPageWidth];
    std::fill(line + x1, line + x2 + 1, value);
  }
  TouchCells(x1, y1, x2, y2);
  ++changes_;
  drawn_.Add({x1, y1, x2 - x1 + 1, y2 - y1 + 1});
}

}  // namespace zeb
