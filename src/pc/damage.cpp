#include "pc/damage.h"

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
}

void Damage::Add(const Rect& area) {
  const Rect clipped = Intersection(area, kPage);
  if (clipped.Empty()) return;
  // The next character of a row: the common case, kept cheap.
  if (count_ > 0) {
    Rect& last = rects_[count_ - 1];
    if (last.y == clipped.y && last.height == clipped.height && last.Right() == clipped.x) {
      last.width += clipped.width;
      return;
    }
  }
  // Joined to a rectangle it touches or overlaps without waste (the next
  // character of a row, a box inside a panel) ...
  for (int i = 0; i < count_; ++i) {
    if (Contains(rects_[i], clipped)) return;
    if (Waste(rects_[i], clipped) <= 0) {
      Merge(i, clipped);
      return;
    }
  }
  // ... else kept on its own while there is room, else joined where that
  // wastes least.
  if (count_ < kMaxRects) {
    rects_[count_++] = clipped;
    return;
  }
  int best = 0;
  for (int i = 1; i < count_; ++i) {
    if (Waste(rects_[i], clipped) < Waste(rects_[best], clipped)) best = i;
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
}

}  // namespace zeb
