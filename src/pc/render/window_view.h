// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the 640 x 350 display appears in a window of any size: the largest
// centred rectangle of the original display's 4:3 aspect, filled by nearest
// pixel. Also the reverse (pointer positions to page pixels) and the changed
// part of two frames, so a window redraws only what changed.
//
// Scale 1 is 640 x 480, as the monitor showed the page: its 350 lines are
// stretched to 480. A window of a whole scale (the default window is one when
// it fits the screen) shows every page column as that many window columns,
// and every line as two neighbouring heights (2 or 3 at scale 2). Any other
// size keeps the largest 4:3 picture, and window pixel d shows page pixel
// floor(d * page / shown): each page pixel takes the floor or the ceiling of
// the scale, spread evenly, so strokes of one pixel differ by one at most.
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/rect.h"

namespace zeb {

using ViewRect = Rect;

struct PagePoint {
  int x = 0, y = 0;
  bool operator==(const PagePoint&) const = default;
};

// The 4:3 rectangle of the display, centred in the window.
ViewRect FitDisplay(int windowWidth, int windowHeight);
// The page pixel shown at a window point, clamped to the page.
PagePoint PagePointAt(const ViewRect& view, int windowX, int windowY);
// The smallest rectangle of page pixels in which two 640 x 350 frames differ.
std::optional<ViewRect> ChangedArea(const std::vector<std::uint32_t>& before,
                                    const std::vector<std::uint32_t>& after);
// The window pixels that show exactly the page rectangle `area`.
ViewRect WindowArea(const ViewRect& view, const ViewRect& area);
// Writes the window pixels of `windowArea` (inside `view`) from a 640 x 350
// frame into a 32-bit buffer that holds the whole window, `pitch` pixels a row.
void ScaleInto(const std::vector<std::uint32_t>& frame, const ViewRect& view,
               const ViewRect& windowArea, std::uint32_t* window, int pitch);

}  // namespace zeb
