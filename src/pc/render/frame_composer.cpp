// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/render/frame_composer.h"

#include <algorithm>

#include "pc/render/mouse_cursor.h"
#include "pc/render/render.h"

namespace zeb {
namespace {

// On the text page cells are drawn whole, so areas grow to cell edges.
Rect ToWholeCells(const Rect& area) {
  // Start edges round down and end edges round up. Integer division truncates toward zero, so the
  // rounding down holds only for coordinates of zero or more.
  const int x = area.x / kGraphicsCell * kGraphicsCell;
  const int y = area.y / kTextCellHeight * kTextCellHeight;
  const int right = (area.Right() + kGraphicsCell - 1) / kGraphicsCell * kGraphicsCell;
  const int bottom = (area.Bottom() + kTextCellHeight - 1) / kTextCellHeight * kTextCellHeight;
  return {x, y, right - x, bottom - y};
}

// The cells of the text page whose characters blink.
Rect BlinkingCells(const Pc& pc) {
  // Blinking cells are joined into one bounding box: two of them in opposite corners of the page
  // make it the whole page.
  Rect cells;
  if (pc.TextBit7Mode() != TextBit7::Blink) return cells;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (pc.Text().At(row, column).attribute & 0x80) {
        cells = Union(cells, TextCellArea(row, column));
      }
    }
  }
  return cells;
}

}  // namespace

Rect MouseCursorArea(int x, int y) {
  return {x, y, kCursorSize, kCursorSize};
}

FrameComposer::FrameComposer()
    : frame_(static_cast<std::size_t>(kPageWidth) * kPageHeight),
      pixels_(static_cast<std::size_t>(kPageWidth) * kPageHeight) {}

// The part of `area` whose graphics page pixels differ from those last
// composed (which it then takes on); empty when none do.
Rect FrameComposer::ChangedPixels(const Pc& pc, const Rect& area) {
  const auto& page = pc.Graphics().pixels;
  // left and right start past opposite ends of the area, so the first differing row sets both; top
  // stays -1 while every row matches. With differences only at x 12 and 17, left becomes 12, right
  // 17 and the width 6.
  int left = area.Right(), right = area.x - 1, top = -1, bottom = -1;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kPageWidth;
    const std::uint8_t* now = page.data() + row;
    std::uint8_t* was = pixels_.data() + row;
    if (std::equal(now + area.x, now + area.Right(), was + area.x)) continue;
    if (top < 0) top = y;
    bottom = y;
    // Neither scan needs a bounds check: std::equal has just shown that this row holds a differing
    // pixel.
    int x = area.x;
    while (now[x] == was[x]) ++x;
    left = std::min(left, x);
    int last = area.Right() - 1;
    while (now[last] == was[last]) --last;
    right = std::max(right, last);
    std::copy(now + x, now + last + 1, was + x);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

FrameComposer::Shown FrameComposer::StateOf(const Pc& pc, BlinkPhase blink, CursorDrawing cursor) {
  const MouseState mouse = pc.MousePosition();
  const bool text = pc.Mode() == DisplayMode::Text;
  // Outside text mode the blink phase and text cell are fixed values, so a running blink causes no
  // redraw there.
  return {pc.MouseCursorVisible() && cursor == CursorDrawing::InFrame,
          mouse.x,
          mouse.y,
          text ? blink : BlinkPhase::On,
          text ? pc.CursorRow() : 1,
          text ? pc.CursorColumn() : 1};
}

void FrameComposer::AddStateChanges(const Pc& pc, const Shown& now) {
  if (fresh_) damage_.AddPage();
  if (now.cursorVisible != shown_.cursorVisible || now.cursorX != shown_.cursorX ||
      now.cursorY != shown_.cursorY) {
    // The old place is redrawn to remove the arrow, the new one to show it.
    if (shown_.cursorVisible) Add(MouseCursorArea(shown_.cursorX, shown_.cursorY));
    if (now.cursorVisible) Add(MouseCursorArea(now.cursorX, now.cursorY));
  }
  if (pc.Mode() != DisplayMode::Text) return;
  if (now.blink != shown_.blink) Add(BlinkingCells(pc));
  if (now.blink != shown_.blink || now.textRow != shown_.textRow ||
      now.textColumn != shown_.textColumn) {
    Add(TextCellArea(shown_.textRow, shown_.textColumn));
    Add(TextCellArea(now.textRow, now.textColumn));
  }
}

// Drawn rectangles of the graphics page shrink to the pixels that changed;
// after a change of mode or palette every pixel counts as changed.
void FrameComposer::AddDrawn(const Pc& pc) {
  // Tests the mode and palette of the last composition, so it must run before both are overwritten
  // below.
  const bool graphics = pc.Mode() == DisplayMode::Graphics;
  const bool compare = graphics && mode_ == DisplayMode::Graphics &&
                       palette_.registers == pc.CurrentPalette().registers;
  // With no comparison made, the whole copy is refreshed so that the next update can compare
  // against it.
  if (graphics && !compare) {
    std::copy(pc.Graphics().pixels.begin(), pc.Graphics().pixels.end(), pixels_.begin());
  }
  mode_ = pc.Mode();
  palette_ = pc.CurrentPalette();
  for (const Rect& area : pc.Drawn().Rects()) {
    if (!graphics) {
      Add(ToWholeCells(area));
    } else {
      // ChangedPixels also updates its copy, so where drawn rectangles overlap, the second finds
      // the shared pixels unchanged. An empty result is dropped by Damage::Add.
      Add(compare ? ChangedPixels(pc, area) : area);
    }
  }
}

const std::vector<Rect>& FrameComposer::Update(Pc& pc, BlinkPhase blink, CursorDrawing drawing) {
  changed_.clear();
  const Shown now = StateOf(pc, blink, drawing);
  damage_.Clear();
  AddDrawn(pc);
  pc.ClearDrawn();
  AddStateChanges(pc, now);
  // shown_ stays as it was here, for instance when a hidden mouse cursor moved.
  if (damage_.Empty()) return changed_;
  // The cursor is drawn over fresh pixels only: touched at all, it is drawn whole.
  const Rect cursor = MouseCursorArea(now.cursorX, now.cursorY);
  bool drawCursor = false;
  if (now.cursorVisible) {
    for (const Rect& area : damage_.Rects()) drawCursor |= !Intersection(area, cursor).Empty();
    if (drawCursor) Add(cursor);
  }
  const bool text = pc.Mode() == DisplayMode::Text;
  // Mouse cursor areas do not follow cell edges, so text areas are grown once more.
  for (const Rect& area : damage_.Rects()) changed_.push_back(text ? ToWholeCells(area) : area);
  // Each pass finishes all areas before the next begins: areas grown to cells can overlap, and
  // rendering one later would wipe blinking already drawn. The arrow comes last, on top of both.
  for (const Rect& area : changed_) RenderArea(pc, area, frame_);
  for (const Rect& area : changed_) DrawTextBlinkIn(pc, now.blink, area, frame_);
  if (drawCursor) DrawMouseCursor(frame_, now.cursorX, now.cursorY);
  shown_ = now;
  fresh_ = false;
  return changed_;
}

}  // namespace zeb
