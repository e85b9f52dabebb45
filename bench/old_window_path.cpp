// SPDX-License-Identifier: GPL-2.0-or-later
#include "old_window_path.h"

#include "pc/render/mouse_cursor.h"
#include "pc/render/render.h"
#include "pc/render/text_blink.h"

namespace zeb::bench {
namespace {

// Brings an SDL window up to date with the PC's display. Present returns at once if the change
// counter and cursor match the last call; otherwise Compose builds a frame, ChangedArea and
// WindowArea narrow it to a window rectangle, and ScaleRowByRow fills that before SDL shows it.
// The first call draws the whole view and fixes its placement for later calls.
std::vector<std::uint32_t> Compose(const Pc& pc) {
  std::vector<std::uint32_t> rgb = DisplayRgb(pc);
  DrawTextBlink(pc, BlinkPhase::On, rgb);
  if (pc.MouseCursorVisible()) DrawMouseCursor(rgb, pc.MousePosition().x, pc.MousePosition().y);
  return rgb;
}

// Nearest-pixel scaling that computes every window row anew.
void ScaleRowByRow(const std::vector<std::uint32_t>& frame, const ViewRect& view,
                   const ViewRect& area, std::uint32_t* window, int pitch) {
  std::vector<int> sourceColumn(static_cast<std::size_t>(area.width));
  // Columns count from the view's left edge, not the area's, so a partial redraw picks the same
  // source pixels as a full one. In a view 1280 wide at x = 0, column 5 reads 5 * 640 / 1280 = 2.
  for (int i = 0; i < area.width; ++i)
    sourceColumn[i] =
        static_cast<int>(static_cast<long long>(area.x - view.x + i) * kPageWidth / view.width);
  for (int dy = 0; dy < area.height; ++dy) {
    const int wy = area.y + dy;
    const int sy =
        static_cast<int>(static_cast<long long>(wy - view.y) * kPageHeight / view.height);
    const std::uint32_t* source = frame.data() + static_cast<std::size_t>(sy) * kPageWidth;
    // pitch counts pixels here, hence the caller's division of SDL's byte pitch by 4.
    std::uint32_t* target = window + static_cast<std::size_t>(wy) * pitch + area.x;
    for (int i = 0; i < area.width; ++i) target[i] = source[sourceColumn[i]];
  }
}

}  // namespace

void OldWindowPath::Present(Pc& pc) {
  pc.ClearDrawn();  // unused by this path; kept from growing stale
  const MouseState mouse = pc.MousePosition();
  const Shown state{pc.Changes(), pc.MouseCursorVisible(), mouse.x, mouse.y};
  if (shown_ == state) return;
  std::vector<std::uint32_t> next = Compose(pc);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  if (frame_.empty()) {
    view_ = FitDisplay(surface->w, surface->h);
    ScaleRowByRow(next, view_, view_, pixels, surface->pitch / 4);
    SDL_UpdateWindowSurface(window_);
  } else if (const std::optional<ViewRect> changed = ChangedArea(frame_, next)) {
    const ViewRect area = WindowArea(view_, *changed);
    ScaleRowByRow(next, view_, area, pixels, surface->pitch / 4);
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  // Stored even when no pixel differed, so the same state isn't composed again.
  frame_ = std::move(next);
  shown_ = state;
}

}  // namespace zeb::bench
