#pragma once
// The hardware detection screen.
#include "shell/menu.h"
#include "shell/reentry.h"

namespace zeb {

Next RunHardwareScreen(Menu& menu);
void DrawHardwareScreen(Screen& screen);

}  // namespace zeb
