// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/input/pointer_actions.h"

#include <array>

#include "pc/input/hit_areas.h"

namespace zeb {
namespace {

struct ActionName {
  std::string_view name;
  PointerAction action;
};
constexpr std::array<ActionName, 8> kActionNames = {{
    {"up", PointerAction::Up},
    {"down", PointerAction::Down},
    {"left", PointerAction::Left},
    {"right", PointerAction::Right},
    {"click", PointerAction::Click},
    {"right-click", PointerAction::RightClick},
    {"next", PointerAction::Next},
    {"previous", PointerAction::Previous},
}};

// While the pointer is hidden (a screen saver's blank page), a move that
// could not move it (at an edge, or a jump with no place to go) still moves
// it by a pixel, as a hand on a real mouse does, so that the program waiting
// for a movement sees one. A shown pointer stays exactly where it stopped.
void Stir(Pc& pc, const MouseState& at) {
  if (pc.MouseCursorVisible()) return;
  const MouseState now = pc.MousePosition();
  if (now.x != at.x || now.y != at.y) return;
  pc.Mouse().MoveTo(at.x < kPageWidth - 1 ? at.x + 1 : at.x - 1, at.y);
}

void Click(Pc& pc, int bit) {
  pc.Mouse().Press(bit);
  pc.Mouse().Release(bit);
}

void Jump(Pc& pc, TargetStep step) {
  const MouseState at = pc.MousePosition();
  const std::optional<PagePoint> target =
      TargetFrom(pc.HitAreas().Current(), PagePoint{at.x, at.y}, step);
  if (target) pc.Mouse().MoveTo(target->x, target->y);
  Stir(pc, at);
}

}  // namespace

std::optional<PointerAction> PointerActionNamed(std::string_view name) {
  for (const ActionName& entry : kActionNames) {
    if (entry.name == name) return entry.action;
  }
  return std::nullopt;
}

void MovePointerBy(Pc& pc, int dx, int dy) {
  const MouseState at = pc.MousePosition();
  pc.Mouse().MoveTo(at.x + dx, at.y + dy);
  // Kept where the driver shows it, so a step back from an edge moves at once.
  const MouseState clamped = pc.MousePosition();
  pc.Mouse().MoveTo(clamped.x, clamped.y);
  Stir(pc, at);
}

void DoPointerAction(Pc& pc, PointerAction action, int cells) {
  const int step = kPointerStep * cells;
  switch (action) {
    case PointerAction::Up:
      return MovePointerBy(pc, 0, -step);
    case PointerAction::Down:
      return MovePointerBy(pc, 0, step);
    case PointerAction::Left:
      return MovePointerBy(pc, -step, 0);
    case PointerAction::Right:
      return MovePointerBy(pc, step, 0);
    case PointerAction::Click:
      return Click(pc, 1);
    case PointerAction::RightClick:
      return Click(pc, 2);
    case PointerAction::Next:
      return Jump(pc, TargetStep::Next);
    case PointerAction::Previous:
      return Jump(pc, TargetStep::Previous);
  }
}

}  // namespace zeb
