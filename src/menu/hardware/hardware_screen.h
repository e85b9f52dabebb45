// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The hardware detection screen.
#include "menu/spine/menu.h"
#include "menu/spine/reentry.h"

namespace zeb {

Next RunHardwareScreen(Menu& menu);
void DrawHardwareScreen(Pc& pc);

}  // namespace zeb
