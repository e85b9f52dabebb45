// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The clickable places of the main screen as the PC's target jumps see them:
// the six command buttons and the list lines a click acts on.
#include <vector>

#include "menu/spine/run_state.h"
#include "pc/input/hit_areas.h"

namespace zeb {

// From the lists as last drawn: group line 1, the group lines in use and,
// with a group selected, its program lines in use.
std::vector<HitArea> MainScreenTargets(const RunState& state);

}  // namespace zeb
