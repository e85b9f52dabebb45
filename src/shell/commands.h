#pragma once
// What a left click on the main screen does, region by region.
#include <optional>

#include "shell/hit_regions.h"
#include "shell/menu.h"
#include "shell/reentry.h"

namespace zeb {

// The point to continue at, or none when the click does nothing.
std::optional<Next> ActOnRegion(Menu& menu, Region region, int y);

}  // namespace zeb
