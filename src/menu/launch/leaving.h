// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every way out of the menu does alike: remember the selected group and
// close the files that stay open for the whole run.
#include "menu/spine/menu.h"

namespace zeb {

// Writes `selectedGroup` to "Memory.zeb" when the memory option is "ON";
// otherwise the file is neither opened nor changed.
void RememberSelectedGroup(Menu& menu);

// Closes the configuration and group files.
void CloseMenuFiles(RunState& state);

}  // namespace zeb
