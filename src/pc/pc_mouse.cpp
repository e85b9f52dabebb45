// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse the platform moves and clicks, as the PC's driver polls it, or
// as the program on the terminal gets it while keys go there.
#include <algorithm>

#include "pc/pc.h"

namespace zeb {
namespace {

constexpr int kButtonBits[] = {1, 2};

int CellRow(int y) {
  return std::clamp(y / kTextCellHeight, 0, kTextRows - 1) + 1;
}
int CellColumn(int x) {
  return std::clamp(x / kGraphicsCell, 0, kColumns - 1) + 1;
}

}  // namespace

void Pc::ToProgram(PointerEvent::Action action, int button, int steps) {
  PointerEvent event{
      action, CellRow(input_.pointerY), CellColumn(input_.pointerX), button, input_.heldButtons,
      steps,  input_.pointerModifiers};
  input_.programCell = (event.row - 1) * kColumns + event.column - 1;
  input_.programInput.push_back(ProgramInput{ProgramInput::Kind::Pointer, {}, {}, event});
}

void Pc::MoveTo(int x, int y) {
  input_.pointerX = x;
  input_.pointerY = y;
  if (input_.route != KeyRoute::Program) return;
  const int cell = (CellRow(y) - 1) * kColumns + CellColumn(x) - 1;
  if (cell != input_.programCell) ToProgram(PointerEvent::Action::Move, 0);
}

void Pc::Press(int buttons) {
  const int before = input_.heldButtons;
  input_.heldButtons |= buttons;
  input_.pollsAtPress = input_.mousePolls;
  if (input_.route != KeyRoute::Program) return;
  for (const int bit : kButtonBits) {
    if ((buttons & bit) && !(before & bit)) ToProgram(PointerEvent::Action::Press, bit);
  }
}

// Released before any poll saw the press: the next poll sees it held once.
void Pc::Release(int buttons) {
  if (input_.route == KeyRoute::Program) {
    const int held = input_.heldButtons;
    input_.heldButtons &= ~buttons;
    for (const int bit : kButtonBits) {
      if ((buttons & bit) && (held & bit)) ToProgram(PointerEvent::Action::Release, bit);
    }
    return;
  }
  if (input_.mousePolls == input_.pollsAtPress && !input_.clickButtons) {
    input_.clickButtons = input_.heldButtons;
  }
  input_.heldButtons &= ~buttons;
}

void Pc::Hold(int buttons) {
  if (input_.route == KeyRoute::Program) {
    Release(input_.heldButtons & ~buttons);
    Press(buttons & ~input_.heldButtons);
    return;
  }
  input_.heldButtons = buttons;
}

// The program on the terminal gets a click as its press and release.
void Pc::Click(int buttons) {
  if (input_.route == KeyRoute::Program) {
    const int held = input_.heldButtons;
    Press(buttons & ~held);
    Release(buttons & ~held);
    return;
  }
  input_.clickButtons = buttons;
}

void Pc::DropClick() {
  input_.clickButtons.reset();
}

void Pc::Wheel(int steps) {
  if (input_.route == KeyRoute::Program && steps != 0) {
    ToProgram(PointerEvent::Action::Wheel, 0, steps);
  }
}

void Pc::HoldModifiers(std::uint8_t modifiers) {
  input_.pointerModifiers = modifiers;
}

}  // namespace zeb
