// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/input/pointer_keys.h"

#include "pc/input/pointer_actions.h"

namespace zeb {
namespace {

void Move(Pc& pc, const PointerKeyRow& key, bool shift) {
  // With Shift a step is 4 cells of 8 pixels, 32 in all, and a diagonal key moves that far on both
  // axes.
  const int cells = shift ? kLargeStepCells : 1;
  MovePointerBy(pc, key.dx * cells * kPointerStep, key.dy * cells * kPointerStep);
}

void Jump(Pc& pc, const PointerKeyRow& key, bool shift) {
  // The inequality flips the key's own direction when Shift is held: Shift+Tab goes to the
  // previous place, and Shift with keypad - to the next.
  const bool next = (key.step == TargetStep::Next) != shift;
  DoPointerAction(pc, next ? PointerAction::Next : PointerAction::Previous);
}

// A button key clicks as it goes down; the host's repeats of a held key do
// not click again.
void Button(Pc& pc, const PointerKeyRow& key, KeyPhase phase) {
  if (phase == KeyPhase::Repeat) return;
  pc.Mouse().Press(key.button);
  pc.Mouse().Release(key.button);
}

}  // namespace

const PointerKeyRow* PointerKeyFor(const Pc& pc, const HostKey& key) {
  // A character typed as text has no row, and this test keeps the loop below from reading through
  // null.
  if (pc.Input().pointerKeys == PointerKeys::Off || pc.Mode() != DisplayMode::Graphics ||
      !pc.HasMouse() || key.row == nullptr || (key.modifiers & kPointerModifier) == 0) {
    return nullptr;
  }
  for (const PointerKeyRow& row : kPointerKeys) {
    // Usages are compared because scan codes cannot tell the keypad's keys from the cursor keys.
    if (row.usage == key.row->usage) return &row;
  }
  return nullptr;
}

void FeedKey(Pc& pc, const HostKey& key, KeyPhase phase, KeySource source) {
  // Each kind returns from the switch, so a pointer key never reaches the keyboard. Move and Jump
  // ignore the phase and so act again on the host's repeats.
  if (const PointerKeyRow* pointerKey = PointerKeyFor(pc, key)) {
    const bool shift = key.modifiers & mod::kShift;
    switch (pointerKey->kind) {
      case PointerKeyKind::Move:
        return Move(pc, *pointerKey, shift);
      case PointerKeyKind::Jump:
        return Jump(pc, *pointerKey, shift);
      case PointerKeyKind::Button:
        return Button(pc, *pointerKey, phase);
    }
  }
  const KeyEvent pcKey = key.row ? PcKey(*key.row, key.modifiers) : key.typed;
  if (source == KeySource::Script) {
    pc.TypeKeys({pcKey});
  } else {
    pc.PressKey(pcKey);
  }
}

}  // namespace zeb
