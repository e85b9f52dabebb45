// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the pointer keys, the game pad and the script's `pointer` command do to
// the PC's mouse: steps of one text cell, button presses, and jumps between
// the places the program on screen has published. Moves go in as host pointer
// positions, so the mouse driver clamps them and programs see an ordinary mouse.
#include <optional>
#include <string_view>

#include "pc/pc.h"

namespace zeb {

inline constexpr int kPointerStep = kGraphicsCell;  // 8 pixels across and down
inline constexpr int kLargeStepCells = 4;           // two lines of the menu's lists

enum class PointerAction { Up, Down, Left, Right, Click, RightClick, Next, Previous };

// The action a script names ("up", "right-click", "next"...); none when unknown.
std::optional<PointerAction> PointerActionNamed(std::string_view name);

// Moves the pointer by whole pixels from where the driver reports it.
void MovePointerBy(Pc& pc, int dx, int dy);
// One step of `cells` cells, a click of a button, or a jump to a target.
void DoPointerAction(Pc& pc, PointerAction action, int cells = 1);

}  // namespace zeb
