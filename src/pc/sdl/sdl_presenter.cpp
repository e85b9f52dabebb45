// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/sdl_presenter.h"

#include "pc/render/text_blink.h"

namespace zeb {

namespace {

std::unique_ptr<SurfaceWarmUp> StartWarmUp(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
  return std::make_unique<SurfaceWarmUp>(surface->pixels,
                                         static_cast<std::size_t>(surface->pitch) * surface->h);
}

}  // namespace

SdlPresenter::SdlPresenter(SDL_Window* window, HostCursorUse use)
    : window_(window),
      wayland_(WaylandCanvas::For(window)),
      // A Wayland canvas is made at the first present.
      warmUp_(wayland_ ? nullptr : StartWarmUp(window)),
      // A window surface SDL shows through a renderer is not the X server's.
      x11_(wayland_ || SDL_GetRenderer(window) ? nullptr : X11RectSender::For(window)),
      hostCursorUse_(use) {}

SDL_Surface* SdlPresenter::Canvas() {
  return wayland_ ? wayland_->Surface() : SDL_GetWindowSurface(window_);
}

void SdlPresenter::Present(Pc& pc, double uptime) {
  if (SDL_Surface* surface = Canvas()) {
    // A surface of another size than the picture was fitted to is new.
    if (surface->w != fittedTo_.width || surface->h != fittedTo_.height) Refit();
    if (redraw_ == Redraw::Refit) {
      warmUp_.reset();  // waits for it: the surface is used from here on
      view_ = FitDisplay(surface->w, surface->h);
      fittedTo_ = {0, 0, surface->w, surface->h};
    }
  }
  const CursorDrawing cursor = CursorDrawingFor(pc);
  const std::vector<Rect>& changed = composer_.Update(pc, BlinkPhaseAt(uptime), cursor);
  // The host's arrow goes before the frame shows one and comes after the
  // frame's has gone. The host's own pointer, over the window until its
  // first frame, goes after that frame: hiding it takes a millisecond the
  // first frame need not wait for.
  const bool first = hostCursor_.HostsOwn();
  if (cursor == CursorDrawing::InFrame && !first) hostCursor_.Hide();
  if (redraw_ != Redraw::Changes || !changed.empty()) Send(changed);
  if (cursor == CursorDrawing::InFrame) hostCursor_.Hide();
  if (cursor == CursorDrawing::ByHost) hostCursor_.Show();
}

CursorDrawing SdlPresenter::CursorDrawingFor(const Pc& pc) {
  if (hostCursorUse_ == HostCursorUse::Never) return CursorDrawing::InFrame;
  const CursorDrawing wanted = ChooseCursorDrawing(pc, view_, hostPointer_);
  if (wanted == CursorDrawing::ByHost && !hostCursor_.Ready(view_)) return CursorDrawing::InFrame;
  return wanted;
}

void SdlPresenter::Send(const std::vector<Rect>& changed) {
  SDL_Surface* surface = Canvas();
  if (!surface) return;  // minimised or lost: drawn again at the next window event
  sent_.clear();
  if (redraw_ == Redraw::Refit) {
    FillMargins(surface);
    Blit(view_, surface);
  } else {
    for (const Rect& area : changed) {
      const ViewRect shown = WindowArea(view_, area);
      if (shown.Empty()) continue;
      Blit(shown, surface);
      sent_.push_back(SDL_Rect{shown.x, shown.y, shown.width, shown.height});
    }
  }
  if (redraw_ != Redraw::Changes) {
    Show(surface, {});  // all of it, as it stands
    redraw_ = Redraw::Changes;
  } else if (!sent_.empty()) {
    Show(surface, sent_);
  }
}

// Sends `rects` of the canvas to the window, or all of it when there are none.
void SdlPresenter::Show(SDL_Surface* surface, std::span<const SDL_Rect> rects) {
  if (wayland_) {
    wayland_->Show(rects);
  } else if (x11_ && x11_->Send(surface, rects)) {
    // sent without waiting for the server
  } else if (rects.empty()) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
}

// Blackens the window around the display, where a window of another
// aspect than 4:3 has bars.
void SdlPresenter::FillMargins(SDL_Surface* surface) const {
  const int width = surface->w, height = surface->h;
  const SDL_Rect bars[] = {{0, 0, width, view_.y},
                           {0, view_.Bottom(), width, height - view_.Bottom()},
                           {0, view_.y, view_.x, view_.height},
                           {view_.Right(), view_.y, width - view_.Right(), view_.height}};
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

// Scales the composed frame into the window pixels of `area`.
void SdlPresenter::Blit(const ViewRect& area, SDL_Surface* surface) {
  if (area.Empty()) return;
  const std::vector<std::uint32_t>& rgb = composer_.Frame();
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
      surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    ScaleInto(rgb, view_, area, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4);
  } else {
    scratch_.resize(static_cast<std::size_t>(surface->w) * surface->h);
    ScaleInto(rgb, view_, area, scratch_.data(), surface->w);
    const int bytes = surface->format->BytesPerPixel;
    SDL_ConvertPixels(
        area.width, area.height, SDL_PIXELFORMAT_RGB888,
        scratch_.data() + static_cast<std::size_t>(area.y) * surface->w + area.x, surface->w * 4,
        surface->format->format,
        static_cast<char*>(surface->pixels) + area.y * surface->pitch + area.x * bytes,
        surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace zeb
