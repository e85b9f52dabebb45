// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/render/damage.h"

#include "pc/pages.h"

namespace zeb {
namespace {

constexpr Rect kPage{0, 0, kPageWidth, kPageHeight};

// Pixels a union covers beyond its two parts.
long long Waste(const Rect& a, const Rect& b) {
  return Union(a, b).Area() - a.Area() - b.Area() + Intersection(a, b).Area();
}

}  // namespace

void Damage::AddPage() {
  rects_[0] = kPage;
  count_ = 1;
  recent_ = 0;
}

void Damage::Add(const Rect& area) {
  const Rect clipped = Intersection(area, kPage);
  if (clipped.Empty()) return;
  // The next character of a row, or text on a box just drawn: the common
  // cases, met at the rectangle the last one went to.
  if (recent_ < count_) {
    Rect& recent = rects_[recent_];
    if (Contains(recent, clipped)) return;
    if (recent.y == clipped.y && recent.height == clipped.height && recent.Right() == clipped.x) {
      recent.width += clipped.width;
      return;
    }
  }
  // Else joined to a rectangle that holds it, or touches or overlaps it
  // without waste (a box beside or below another of its width); else kept on
  // its own while there is room; else joined where that wastes least.
  int best = 0;
  long long bestWaste = 0;
  for (int i = 0; i < count_; ++i) {
    if (Contains(rects_[i], clipped)) {
      recent_ = i;
      return;
    }
    const long long waste = Waste(rects_[i], clipped);
    if (waste <= 0) {
      Merge(i, clipped);
      return;
    }
    if (i == 0 || waste < bestWaste) best = i, bestWaste = waste;
  }
  if (count_ < kMaxRects) {
    recent_ = count_;
    rects_[count_++] = clipped;
    return;
  }
  Merge(best, clipped);
}

// Grows rectangle `index` by `area`, and folds in the others it now holds.
void Damage::Merge(int index, const Rect& area) {
  rects_[index] = Union(rects_[index], area);
  for (int i = 0; i < count_;) {
    if (i != index && Contains(rects_[index], rects_[i])) {
      rects_[i] = rects_[--count_];
      if (index == count_) index = i;
    } else {
      ++i;
    }
  }
  recent_ = index;
}

}  // namespace zeb
