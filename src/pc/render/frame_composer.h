// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a window shows: one 640 x 350 RGB frame of the display with the text
// page's blinking and the mouse cursor over it, brought up to date from the
// parts the PC drew since the last update, the cursor's old and new places
// and the cells a blink phase changes. Only those are converted again, and on
// the graphics page only the part of them whose pixels really changed.
#include <cstdint>
#include <vector>

#include "pc/pc.h"
#include "pc/render/mouse_cursor.h"
#include "pc/render/text_blink.h"

namespace zeb {

class FrameComposer {
 public:
  FrameComposer();

  // Takes the PC's damage and updates the frame; gives the page areas that
  // changed (none: the frame is as it was). The arrow is drawn in the frame
  // unless the host shows it.
  const std::vector<Rect>& Update(Pc& pc, BlinkPhase blink,
                                  CursorDrawing cursor = CursorDrawing::InFrame);
  const std::vector<std::uint32_t>& Frame() const { return frame_; }

 private:
  struct Shown {
    bool cursorVisible = false;
    int cursorX = 0, cursorY = 0;
    BlinkPhase blink = BlinkPhase::On;
    int textRow = 1, textColumn = 1;  // the text cursor's cell
    bool operator==(const Shown&) const = default;
  };
  static Shown StateOf(const Pc& pc, BlinkPhase blink, CursorDrawing cursor);
  Rect ChangedPixels(const Pc& pc, const Rect& area);
  void AddDrawn(const Pc& pc);
  void AddStateChanges(const Pc& pc, const Shown& now);
  void Add(const Rect& area) { damage_.Add(area); }

  std::vector<std::uint32_t> frame_;
  // The graphics page and palette as last composed: drawing statements
  // repaint whole panels, of which often only a few pixels changed.
  std::vector<std::uint8_t> pixels_;
  Palette palette_;
  DisplayMode mode_ = DisplayMode::Text;
  Shown shown_;
  bool fresh_ = true;  // nothing composed yet
  Damage damage_;
  std::vector<Rect> changed_;
};

// The page pixels the mouse cursor covers at (x, y).
Rect MouseCursorArea(int x, int y);

}  // namespace zeb
