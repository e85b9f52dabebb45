// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The parts of the display the PC drew since a window last took them: a short
// list of page rectangles, merged as they come so that a row of characters or
// a panel of boxes stays one rectangle. A window converts and sends only these.
#include <array>
#include <span>

#include "pc/rect.h"

namespace zeb {

class Damage {
 public:
  static constexpr int kMaxRects = 16;

  // Adds a rectangle, clipped to the page.
  void Add(const Rect& area);
  void AddPage();
  void Clear() { count_ = recent_ = 0; }
  bool Empty() const { return count_ == 0; }
  std::span<const Rect> Rects() const { return {rects_.data(), static_cast<std::size_t>(count_)}; }

 private:
  void Merge(int index, const Rect& area);

  std::array<Rect, kMaxRects> rects_{};
  int count_ = 0;
  int recent_ = 0;  // the rectangle the last area went to
};

}  // namespace zeb
