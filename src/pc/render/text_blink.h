// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What blinks on the text page of a real display: the text cursor (an
// underline in the last two scan lines of its cell) and characters whose
// attribute has the blink bit. Drawn over a frame by the window backend only;
// screenshots and page dumps show the steady picture.
#include <cstdint>
#include <vector>

#include "pc/pc.h"

namespace zeb {

enum class BlinkPhase { On, Off };

// The phase at `seconds` since power-on (about 3.7 changes a second).
BlinkPhase BlinkPhaseAt(double seconds);
// Seconds from `seconds` until the phase next changes.
double SecondsToNextBlinkPhase(double seconds);

// Applies the phase to `rgb` (640 x 350, 0xRRGGBB) of a text page: in the On
// phase the cursor shows; in the Off phase blinking characters vanish into
// their background. Does nothing on the graphics page.
void DrawTextBlink(const Pc& pc, BlinkPhase phase, std::vector<std::uint32_t>& rgb);
// The same for the cells that `area` touches only.
void DrawTextBlinkIn(const Pc& pc, BlinkPhase phase, const Rect& area,
                     std::vector<std::uint32_t>& rgb);
// The page pixels of text cell (row, column), both from 1.
Rect TextCellArea(int row, int column);

}  // namespace zeb
