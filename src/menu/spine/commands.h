// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a left click on the main screen does, region by region.
#include <optional>

#include "menu/main_screen/hit_regions.h"
#include "menu/spine/menu.h"
#include "menu/spine/reentry.h"

namespace zeb {

// The point to continue at, or none when the click does nothing.
std::optional<Next> ActOnRegion(Menu& menu, Region region, int y);

}  // namespace zeb
