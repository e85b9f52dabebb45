// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A rectangle of pixels: top-left corner and size.
#include <algorithm>

namespace zeb {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;

  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr int Right() const { return x + width; }  // one past the last column
  constexpr int Bottom() const { return y + height; }
  constexpr long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
};

// The smallest rectangle holding both (an empty one adds nothing).
constexpr Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

// The common part; empty when they do not overlap.
constexpr Rect Intersection(const Rect& a, const Rect& b) {
  const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= x || bottom <= y) return {};
  return {x, y, right - x, bottom - y};
}

constexpr bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

static_assert(Union(Rect{0, 0, 2, 2}, Rect{4, 4, 1, 1}) == Rect{0, 0, 5, 5});
static_assert(Intersection(Rect{0, 0, 2, 2}, Rect{2, 0, 2, 2}).Empty());

}  // namespace zeb
