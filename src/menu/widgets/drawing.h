// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The drawing procedures every screen is built from: panels, buttons with a
// lamp, lamps, filled rectangles, placed text and the cursor show/hide call.
// PrintAt, FillRect and DrawMarker hide and show the mouse cursor around
// themselves; panels and buttons never touch it.
#include <string_view>

#include "pc/pc.h"

namespace zeb {

enum class MouseFunction { Show = 1, Hide = 2 };

void MouseCommand(Pc& pc, MouseFunction function);
void PrintAt(Pc& pc, int colour, int row, int column, std::string_view text);
void FillRect(Pc& pc, int x1, int y1, int x2, int y2, int colour);
void DrawMarker(Pc& pc, int x, int y, int colour);
void DrawSunkenPanel(Pc& pc, int x1, int y1, int x2, int y2);
void DrawRaisedPanel(Pc& pc, int x1, int y1, int x2, int y2);
void DrawButton(Pc& pc, int x, int y, int width, int lampColour);

// The lamp of a button at (x, y), bounds inclusive, as DrawButton and
// DrawMarker fill it.
struct LampBox {
  int left, top, right, bottom;
};
constexpr LampBox LampOf(int x, int y) {
  return {x + 10, y + 6, x + 23, y + 9};
}

// Hides the mouse cursor for its lifetime (MouseCommand 2, then 1).
class HiddenCursor {
 public:
  explicit HiddenCursor(Pc& pc) : pc_(pc) { MouseCommand(pc_, MouseFunction::Hide); }
  ~HiddenCursor() { MouseCommand(pc_, MouseFunction::Show); }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

 private:
  Pc& pc_;
};

// Lamp colours (attributes after the start-up palette).
namespace lamp {
inline constexpr int kGreen = 10;
inline constexpr int kCyan = 11;
inline constexpr int kRed = 12;
inline constexpr int kYellow = 14;
}  // namespace lamp

// Other attributes after the start-up palette.
namespace colour {
inline constexpr int kBlue = 1;
inline constexpr int kRed = 2;
inline constexpr int kBlack = 4;
inline constexpr int kFace = 7;
inline constexpr int kShadow = 8;
inline constexpr int kHighlight = 15;
}  // namespace colour

}  // namespace zeb
