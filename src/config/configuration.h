#pragma once
// The configuration screen "Program Setup" and its six options.
#include "shell/menu.h"
#include "shell/reentry.h"

namespace zeb {

Next RunConfigurationScreen(Menu& menu);
void DrawConfigurationScreen(Menu& menu);

}  // namespace zeb
