/*
 * Turns host keys into pointer moves, jumps between targets and button presses while pointer keys
 * apply, and into ordinary buffered keys otherwise. FeedKey deals with releases first, then asks
 * PointerKeyFor for a table row and passes it to Move, Jump or Button. A button press notes its
 * key in the shared input state, where the later release finds it, so a Press needs a matching
 * Release to let the button go.
 */
#include "pc/pointer_keys.h"

#include "pc/pointer_actions.h"
#include "pc/pointer_buttons.h"

namespace zeb {
namespace {

void Move(Pc& pc, const PointerKeyRow& key, bool shift) {
  const int cells = shift ? kLargeStepCells : 1;
  MovePointerBy(pc, key.dx * cells * kPointerStep, key.dy * cells * kPointerStep);
}

void Jump(Pc& pc, const PointerKeyRow& key, bool shift) {
  // Shift reverses the key's own direction: a Next key with shift goes to the previous target, and
  // a Previous key to the next.
  const bool next = (key.step == TargetStep::Next) != shift;
  DoPointerAction(pc, next ? PointerAction::Next : PointerAction::Previous);
}

// A button key holds its button from its press to its release.
void Button(Pc& pc, const HostKey& host, const PointerKeyRow& key, bool shift, KeyPhase phase) {
  // Shift turns button 1 into button 2; other buttons ignore it. The values 1 and 2 map to slots 0
  // and 1 of buttonKeys.
  const int bit = shift && key.button == 1 ? 2 : key.button;
  InputState& input = pc.Input();
  switch (phase) {
    case KeyPhase::Press:
      PressButton(input, bit);
      input.buttonKeys[bit - 1] = host.row->usage;
      break;
    case KeyPhase::Tap:
      PressButton(input, bit);
      ReleaseButton(input, bit);
      break;
    case KeyPhase::Repeat:
    case KeyPhase::Release:
      break;
  }
}

// The release of a key that holds a button, whatever modifiers are held now.
void ReleaseButtonKey(Pc& pc, int usage) {
  InputState& input = pc.Input();
  for (int bit = 1; bit <= 2; ++bit) {
    int& holder = input.buttonKeys[bit - 1];
    // Zero marks a free slot, so it must not match a key.
    if (holder != 0 && holder == usage) {
      holder = 0;
      ReleaseButton(input, bit);
    }
  }
}

}  // namespace

const PointerKeyRow* PointerKeyFor(const Pc& pc, const HostKey& key) {
  if (pc.Input().pointerKeys == PointerKeys::Off || pc.Mode() != DisplayMode::Graphics ||
      !pc.HasMouse() || key.row == nullptr || (key.modifiers & kPointerModifier) == 0) {
    return nullptr;
  }
  for (const PointerKeyRow& row : kPointerKeys) {
    if (row.usage == key.row->usage) return &row;
  }
  return nullptr;
}

void FeedKey(Pc& pc, const HostKey& key, KeyPhase phase) {
  // This comes before PointerKeyFor because the mode or settings may have changed since the press,
  // and the button must still be let go.
  if (phase == KeyPhase::Release) {
    if (key.row != nullptr) ReleaseButtonKey(pc, key.row->usage);
    return;
  }
  if (const PointerKeyRow* pointerKey = PointerKeyFor(pc, key)) {
    const bool shift = key.modifiers & mod::kShift;
    switch (pointerKey->kind) {
      case PointerKeyKind::Move:
        return Move(pc, *pointerKey, shift);
      case PointerKeyKind::Jump:
        return Jump(pc, *pointerKey, shift);
      case PointerKeyKind::Button:
        return Button(pc, key, *pointerKey, shift, phase);
    }
  }
  pc.Input().keys.push_back(key.row ? PcKey(*key.row, key.modifiers) : key.typed);
}

}  // namespace zeb
