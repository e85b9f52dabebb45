#pragma once
// Button presses and releases of a host pointer as the mouse driver polls
// them. The driver reports the buttons held at each poll, so a press and its
// release that both fall between two polls would be missed; such a press is
// kept for exactly one poll instead.
#include "pc/pc.h"

namespace zeb {

// `bit`: 1 left, 2 right.
void PressButton(InputState& input, int bit);
void ReleaseButton(InputState& input, int bit);

}  // namespace zeb
