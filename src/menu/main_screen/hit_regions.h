// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The click regions of the main screen. Bounds are exclusive: a region holds
// the pixels with left < x < right and top < y < bottom.
#include <array>
#include <optional>

namespace zeb {

enum class Region {
  GroupList,
  ProgramList,
  ExitToDos,
  EndOfSession,
  DosShell,
  Configuration,
  Maintenance,
  Hardware,
};

struct RegionBounds {
  int left, right, top, bottom;
  Region region;
  constexpr bool Contains(int x, int y) const {
    return left < x && x < right && top < y && y < bottom;
  }
};

inline constexpr std::array<RegionBounds, 8> kMainRegions = {{
    {35, 310, 100, 338, Region::GroupList},
    {350, 630, 100, 338, Region::ProgramList},
    {30, 164, 44, 58, Region::ExitToDos},
    {30, 164, 28, 42, Region::EndOfSession},
    {30, 164, 60, 74, Region::DosShell},
    {190, 319, 28, 42, Region::Configuration},
    {190, 319, 44, 58, Region::Maintenance},
    {326, 474, 60, 74, Region::Hardware},
}};

constexpr bool RegionsOverlap(const RegionBounds& a, const RegionBounds& b) {
  return a.left + 1 < b.right && b.left + 1 < a.right && a.top + 1 < b.bottom &&
         b.top + 1 < a.bottom;
}

constexpr bool NoRegionsOverlap() {
  for (std::size_t i = 0; i < kMainRegions.size(); ++i) {
    for (std::size_t j = i + 1; j < kMainRegions.size(); ++j) {
      if (RegionsOverlap(kMainRegions[i], kMainRegions[j])) return false;
    }
  }
  return true;
}
static_assert(NoRegionsOverlap());

constexpr std::optional<Region> RegionAt(int x, int y) {
  for (const RegionBounds& bounds : kMainRegions) {
    if (bounds.Contains(x, y)) return bounds.region;
  }
  return std::nullopt;
}

// Line 1..15 of a list from the pointer's y: 101..115 is line 1.
constexpr int ListLineAt(int y) {
  return (y - 100) / 16 + 1;
}
static_assert(ListLineAt(101) == 1 && ListLineAt(115) == 1 && ListLineAt(116) == 2);
static_assert(ListLineAt(325) == 15 && ListLineAt(337) == 15);

}  // namespace zeb
