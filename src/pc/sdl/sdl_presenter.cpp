#include "pc/sdl/sdl_presenter.h"

#include "pc/text_blink.h"

namespace zeb {

void SdlPresenter::Present(Pc& pc, double uptime) {
  const std::vector<Rect>& changed = composer_.Update(pc, BlinkPhaseAt(uptime));
  if (!redrawAll_ && changed.empty()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;  // minimised or lost: drawn again at the next window event
  if (redrawAll_) {
    view_ = FitDisplay(surface->w, surface->h);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    Blit(view_, surface);
    SDL_UpdateWindowSurface(window_);
    redrawAll_ = false;
    return;
  }
  sent_.clear();
  for (const Rect& area : changed) {
    const ViewRect shown = WindowArea(view_, area);
    if (shown.Empty()) continue;
    Blit(shown, surface);
    sent_.push_back(SDL_Rect{shown.x, shown.y, shown.width, shown.height});
  }
  if (!sent_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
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
