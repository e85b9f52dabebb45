// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The configuration screen "Program Setup" and its six options.
#include "menu/spine/menu.h"
#include "menu/spine/reentry.h"

namespace zeb {

Next RunConfigurationScreen(Menu& menu);
void DrawConfigurationScreen(Menu& menu);

}  // namespace zeb
