// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/render/host_cursor.h"

namespace zeb {

CursorDrawing ChooseCursorDrawing(const Pc& pc, const ViewRect& view,
                                  const std::optional<WindowPoint>& hostPointer) {
  if (!hostPointer || !pc.MouseCursorVisible()) return CursorDrawing::InFrame;
  // As a 1 x 1 rectangle, a pointer at view.Right() counts as outside.
  const Rect point{hostPointer->x, hostPointer->y, 1, 1};
  if (view.Empty() || !Contains(view, point)) return CursorDrawing::InFrame;
  const PagePoint under = PagePointAt(view, hostPointer->x, hostPointer->y);
  const MouseState pointer = pc.MousePosition();
  // Compared in page pixels, so on an enlarged view the host pointer may move within one page
  // pixel and still match.
  return under == PagePoint{pointer.x, pointer.y} ? CursorDrawing::ByHost : CursorDrawing::InFrame;
}

}  // namespace zeb
