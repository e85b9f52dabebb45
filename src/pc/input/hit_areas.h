// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The clickable places of the screen a program shows, which it publishes so
// the PC can move the pointer from one to the next (the target-jump keys and
// the pad's shoulder buttons). The PC knows nothing of the screens: a program
// declares its areas for as long as a waiting loop of its runs, newest first.
#include <optional>
#include <vector>

#include "pc/render/window_view.h"

namespace zeb {

class Pc;

// Page pixels with left <= x <= right and top <= y <= bottom.
struct HitArea {
  int left, top, right, bottom;
  constexpr bool Contains(int x, int y) const {
    return left <= x && x <= right && top <= y && y <= bottom;
  }
  constexpr PagePoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  bool operator==(const HitArea&) const = default;
};

// An area given by exclusive bounds, as click tests are often written.
constexpr HitArea InsideOf(int left, int top, int right, int bottom) {
  return {left + 1, top + 1, right - 1, bottom - 1};
}

// The sets published by the waiting loops under way; the innermost counts.
class HitAreaStack {
 public:
  void Push(std::vector<HitArea> areas) { sets_.push_back(std::move(areas)); }
  void Pop() {
    if (!sets_.empty()) sets_.pop_back();
  }
  // None published: the empty set.
  const std::vector<HitArea>& Current() const;

 private:
  std::vector<std::vector<HitArea>> sets_;
};

// Publishes a screen's areas for the lifetime of the guard.
class PublishedHitAreas {
 public:
  PublishedHitAreas(Pc& pc, std::vector<HitArea> areas);
  ~PublishedHitAreas();
  PublishedHitAreas(const PublishedHitAreas&) = delete;
  PublishedHitAreas& operator=(const PublishedHitAreas&) = delete;

 private:
  Pc& pc_;
};

enum class TargetStep { Next, Previous };

// The centre of the area after (or before) the one under the pointer in
// reading order: rows from the top, left to right within a row, wrapping
// round at either end. From outside every area (a screen just drawn under a
// pointer left elsewhere) the first (or last) area. None without areas.
std::optional<PagePoint> TargetFrom(const std::vector<HitArea>& areas, PagePoint pointer,
                                    TargetStep step);

}  // namespace zeb
