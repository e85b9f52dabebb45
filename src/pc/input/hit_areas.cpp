// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/input/hit_areas.h"

#include <algorithm>
#include <tuple>

#include "pc/pc.h"

namespace zeb {
namespace {

// Reading order of places: by row, then by column.
bool ReadsBefore(PagePoint a, PagePoint b) {
  // std::tie compares y first and looks at x only when the rows are equal, so (300, 10) reads
  // before (5, 20).
  return std::tie(a.y, a.x) < std::tie(b.y, b.x);
}

}  // namespace

const std::vector<HitArea>& HitAreaStack::Current() const {
  // The static empty set gives the returned reference something to refer to when nothing is
  // published. A reference to a published set lasts only until the next Push or Pop.
  static const std::vector<HitArea> kNone;
  return sets_.empty() ? kNone : sets_.back();
}

PublishedHitAreas::PublishedHitAreas(Pc& pc, std::vector<HitArea> areas) : pc_(pc) {
  pc_.HitAreas().Push(std::move(areas));
}

PublishedHitAreas::~PublishedHitAreas() {
  pc_.HitAreas().Pop();
}

std::optional<PagePoint> TargetFrom(const std::vector<HitArea>& areas, PagePoint pointer,
                                    TargetStep step) {
  if (areas.empty()) return std::nullopt;
  std::vector<PagePoint> centres;
  for (const HitArea& area : areas) centres.push_back(area.Centre());
  std::sort(centres.begin(), centres.end(), ReadsBefore);
  std::optional<PagePoint> standing;
  for (const HitArea& area : areas) {
    // The loop does not stop at a match, so where areas overlap the last one listed counts.
    if (area.Contains(pointer.x, pointer.y)) standing = area.Centre();
  }
  if (!standing) return step == TargetStep::Next ? centres.front() : centres.back();
  const PagePoint here = *standing;
  if (step == TargetStep::Next) {
    for (const PagePoint centre : centres) {
      // The comparison is strict, so areas that share a centre count as one place and a jump
      // cannot stick between them. With a single area the search finds nothing and wraps to that
      // same centre.
      if (ReadsBefore(here, centre)) return centre;
    }
    return centres.front();
  }
  for (auto centre = centres.rbegin(); centre != centres.rend(); ++centre) {
    if (ReadsBefore(*centre, here)) return *centre;
  }
  return centres.back();
}

}  // namespace zeb
