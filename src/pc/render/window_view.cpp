// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/render/window_view.h"

#include <algorithm>

#include "pc/pages.h"

namespace zeb {
namespace {

constexpr int kAspectWidth = 4, kAspectHeight = 3;

// The first window pixel (of `shown` pixels) that shows page pixel `page` (of
// `total`): window pixel d shows page pixel floor(d * total / shown).
int FirstShowing(int page, int shown, int total) {
  return static_cast<int>((static_cast<long long>(page) * shown + total - 1) / total);
}

}  // namespace

ViewRect FitDisplay(int windowWidth, int windowHeight) {
  int width = windowWidth;
  int height = windowWidth * kAspectHeight / kAspectWidth;
  // The full width is tried first, and the height takes over when the result is too tall: 1920 x
  // 1080 would need 1440 lines, so it becomes 1440 x 1080 with 240 columns left on each side.
  if (height > windowHeight) {
    height = windowHeight;
    width = windowHeight * kAspectWidth / kAspectHeight;
  }
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

PagePoint PagePointAt(const ViewRect& view, int windowX, int windowY) {
  // An empty view would divide by zero below; it answers with page pixel (0, 0).
  if (view.width <= 0 || view.height <= 0) return {};
  const auto scale = [](int offset, int shown, int total) {
    return std::clamp(static_cast<int>(static_cast<long long>(offset) * total / shown), 0,
                      total - 1);
  };
  // Points left of or above the view clamp to 0 (integer division rounds towards zero).
  return {scale(std::max(0, windowX - view.x), view.width, kPageWidth),
          scale(std::max(0, windowY - view.y), view.height, kPageHeight)};
}

std::optional<ViewRect> ChangedArea(const std::vector<std::uint32_t>& before,
                                    const std::vector<std::uint32_t>& after) {
  // These starting values lie outside the page, so the first differing row replaces them all; top
  // below 0 afterwards means the frames are equal.
  int left = kPageWidth, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < kPageHeight; ++y) {
    const auto* a = before.data() + static_cast<std::size_t>(y) * kPageWidth;
    const auto* b = after.data() + static_cast<std::size_t>(y) * kPageWidth;
    if (std::equal(a, a + kPageWidth, b)) continue;
    if (top < 0) top = y;
    bottom = y;
    // Neither scan needs a bounds check, because the row is known to differ somewhere.
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = kPageWidth - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (top < 0) return std::nullopt;
  return ViewRect{left, top, right - left + 1, bottom - top + 1};
}

ViewRect WindowArea(const ViewRect& view, const ViewRect& area) {
  const int x0 = FirstShowing(area.x, view.width, kPageWidth);
  // The end is where the next page pixel starts, so adjoining areas meet without gap or overlap.
  // In a view narrower than the page an area can come out empty: at width 320, page column 1
  // starts and ends at 1.
  const int x1 = FirstShowing(area.x + area.width, view.width, kPageWidth);
  const int y0 = FirstShowing(area.y, view.height, kPageHeight);
  const int y1 = FirstShowing(area.y + area.height, view.height, kPageHeight);
  return {view.x + x0, view.y + y0, x1 - x0, y1 - y0};
}

void ScaleInto(const std::vector<std::uint32_t>& frame, const ViewRect& view,
               const ViewRect& windowArea, std::uint32_t* window, int pitch) {
  // The column mapping is the same for every row, so it is worked out once. It is taken relative
  // to the view, while windowArea is in window coordinates.
  std::vector<int> sourceColumn(static_cast<std::size_t>(windowArea.width));
  for (int i = 0; i < windowArea.width; ++i)
    sourceColumn[i] = static_cast<int>(static_cast<long long>(windowArea.x - view.x + i) *
                                       kPageWidth / view.width);
  const std::uint32_t* previous = nullptr;
  int previousRow = -1;
  for (int dy = 0; dy < windowArea.height; ++dy) {
    const int wy = windowArea.y + dy;
    const int sy =
        static_cast<int>(static_cast<long long>(wy - view.y) * kPageHeight / view.height);
    std::uint32_t* target = window + static_cast<std::size_t>(wy) * pitch + windowArea.x;
    // Source rows never decrease going down, so comparing with the last scaled row finds every
    // repeat. The initial -1 matches no row, so previous is set before it is read.
    if (sy == previousRow) {
      // A page row shown on several window rows is scaled once and copied.
      std::copy(previous, previous + windowArea.width, target);
      continue;
    }
    const std::uint32_t* source = frame.data() + static_cast<std::size_t>(sy) * kPageWidth;
    for (int i = 0; i < windowArea.width; ++i) target[i] = source[sourceColumn[i]];
    // This points into the window buffer itself, so the copy needs no separate row store.
    previous = target;
    previousRow = sy;
  }
}

}  // namespace zeb
