// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The group lines and the program list of the main screen, read from the
// data files on every redraw.
#include "menu/spine/menu.h"

namespace zeb {

// Lines 2..15 of the group list and the lamp of line 1 (cursor hidden by caller).
void DrawGroupLines(Menu& menu);
// The programs of the selected group; hides and shows the cursor itself.
void DrawProgramList(Menu& menu);

}  // namespace zeb
