// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse the platform moves and clicks, as the PC's driver polls it.
#include "pc/pc.h"

namespace zeb {

void Pc::MoveTo(int x, int y) {
  input_.pointerX = x;
  input_.pointerY = y;
}

void Pc::Press(int buttons) {
  input_.heldButtons |= buttons;
  input_.pollsAtPress = input_.mousePolls;
}

// Released before any poll saw the press: the next poll sees it held once.
void Pc::Release(int buttons) {
  if (input_.mousePolls == input_.pollsAtPress && !input_.clickButtons) {
    input_.clickButtons = input_.heldButtons;
  }
  input_.heldButtons &= ~buttons;
}

void Pc::Hold(int buttons) {
  input_.heldButtons = buttons;
}

void Pc::Click(int buttons) {
  input_.clickButtons = buttons;
}

void Pc::DropClick() {
  input_.clickButtons.reset();
}

}  // namespace zeb
