/*
 * Stamps each press with the poll count; a release at the same count saves the held buttons before
 * clearing its bit.
 */
#include "pc/input/pointer_buttons.h"

namespace zeb {

void PressButton(InputState& input, int bit) {
  input.heldButtons |= bit;
  input.pollsAtPress = input.mousePolls;
}

void ReleaseButton(InputState& input, int bit) {
  if (input.mousePolls == input.pollsAtPress && !input.clickButtons) {
    input.clickButtons = input.heldButtons;
  }
  input.heldButtons &= ~bit;
}

}  // namespace zeb
