// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's drawing path: the composed frame of the display, scaled into
// an SDL window surface (on Wayland, buffers of the window's own: see
// wayland_canvas.h) and sent, the changed rectangles only. Where it can,
// the host's pointer shows the mouse arrow (see host_cursor.h), so moving it
// sends nothing.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "pc/render/frame_composer.h"
#include "pc/render/host_cursor.h"
#include "pc/render/window_view.h"
#include "pc/sdl/sdl_host_cursor.h"
#include "pc/sdl/surface_warm_up.h"
#include "pc/sdl/wayland_canvas.h"
#include "pc/sdl/x11_rect_sender.h"

namespace zeb {

// Never: the arrow is always in the frame, as a picture of the window must show it.
enum class HostCursorUse { WhenPossible, Never };

// What the next present sends beside the changes: nothing more, the whole
// surface as it stands (the window was shown again), or the picture scaled
// afresh to a new size. A larger need covers a smaller one.
enum class Redraw { Changes, Resend, Refit };

class SdlPresenter {
 public:
  // Starts making the window surface's pages present (see surface_warm_up.h).
  explicit SdlPresenter(SDL_Window* window, HostCursorUse use = HostCursorUse::WhenPossible);

  // Sends what changed since the last present, and what Resend or Refit asked for.
  void Present(Pc& pc, double uptime);
  // The window was exposed, shown or restored: its surface still holds the picture.
  void Resend() { Need(Redraw::Resend); }
  // The window's size changed: the picture is fitted and scaled once, at the next present.
  void Refit() { Need(Redraw::Refit); }
  // The window's pixels as last sent; null when there are none (minimised).
  SDL_Surface* Canvas();
  // Where the display is in the window.
  const ViewRect& View() const { return view_; }
  // Where the host pointer is in the window; PointerLeft: outside it.
  void PointerAt(int windowX, int windowY) { hostPointer_ = WindowPoint{windowX, windowY}; }
  void PointerLeft() { hostPointer_.reset(); }

 private:
  void Need(Redraw redraw) { redraw_ = std::max(redraw_, redraw); }
  CursorDrawing CursorDrawingFor(const Pc& pc);
  void Send(const std::vector<Rect>& changed);
  void Show(SDL_Surface* surface, std::span<const SDL_Rect> rects);
  void Blit(const ViewRect& area, SDL_Surface* surface);
  void FillMargins(SDL_Surface* surface) const;

  SDL_Window* window_;
  std::unique_ptr<WaylandCanvas> wayland_;  // null: the window surface is SDL's
  // First of the rest: the thread starts before the frame's own memory is made.
  std::unique_ptr<SurfaceWarmUp> warmUp_;  // until the first present
  std::unique_ptr<X11RectSender> x11_;     // for small updates of SDL's X11 framebuffer
  FrameComposer composer_;
  ViewRect view_;
  ViewRect fittedTo_;  // the surface the view was fitted to
  Redraw redraw_ = Redraw::Refit;
  std::vector<std::uint32_t> scratch_;  // for window surfaces of another pixel format
  std::vector<SDL_Rect> sent_;          // window rectangles of one present
  HostCursorUse hostCursorUse_;
  SdlHostCursor hostCursor_;
  std::optional<WindowPoint> hostPointer_;
};

}  // namespace zeb
