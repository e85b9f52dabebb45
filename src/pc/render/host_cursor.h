// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The host's pointer may show the driver's arrow in place of the frame, so a
// pointer move redraws nothing: only while it shows what the PC would, that
// is while the PC shows the arrow, the host pointer is over the display and
// the PC's pointer is the page pixel under it. A pointer the driver holds in
// its range, or one moved by keys or a game pad, is drawn in the frame.
#include <optional>

#include "pc/pc.h"
#include "pc/render/mouse_cursor.h"
#include "pc/render/window_view.h"

namespace zeb {

struct WindowPoint {
  int x = 0, y = 0;
};

// `hostPointer`: where the host pointer is in the window, none when it is
// outside or not known yet.
CursorDrawing ChooseCursorDrawing(const Pc& pc, const ViewRect& view,
                                  const std::optional<WindowPoint>& hostPointer);

}  // namespace zeb
