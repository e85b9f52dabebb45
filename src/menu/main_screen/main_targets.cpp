// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/main_screen/main_targets.h"

#include <algorithm>

#include "menu/main_screen/hit_regions.h"

namespace zeb {
namespace {

constexpr int kLineHeight = 16;

// Line k of a list region: the pixels ListLineAt gives k for, inside the region.
HitArea ListLine(const RegionBounds& list, int k) {
  const int top = list.top + kLineHeight * (k - 1);
  return InsideOf(list.left, top, list.right, std::min(top + kLineHeight, list.bottom));
}
static_assert(ListLineAt(100 + 1) == 1 && ListLineAt(100 + kLineHeight - 1) == 1);

constexpr const RegionBounds& kGroupList = kMainRegions[0];
constexpr const RegionBounds& kProgramList = kMainRegions[1];
static_assert(kGroupList.region == Region::GroupList && kProgramList.region == Region::ProgramList);

}  // namespace

std::vector<HitArea> MainScreenTargets(const RunState& state) {
  std::vector<HitArea> areas;
  for (const RegionBounds& bounds : kMainRegions) {
    if (bounds.region == Region::GroupList || bounds.region == Region::ProgramList) continue;
    areas.push_back(InsideOf(bounds.left, bounds.top, bounds.right, bounds.bottom));
  }
  for (int k = 1; k <= kLinesPerGroup; ++k) {
    // Line 1 is the fixed first group; the others as a click reads them.
    if (k == 1 || state.groupTable[k].StateValue() != 0) areas.push_back(ListLine(kGroupList, k));
    if (state.selectedGroup != 0 && state.programTable[k].StateValue() != 0) {
      areas.push_back(ListLine(kProgramList, k));
    }
  }
  return areas;
}

}  // namespace zeb
