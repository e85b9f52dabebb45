#pragma once
// The window's drawing path: the composed frame of the display, scaled into
// an SDL window surface and sent, the changed rectangles only.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "pc/frame_composer.h"
#include "pc/window_view.h"

namespace zeb {

class SdlPresenter {
 public:
  explicit SdlPresenter(SDL_Window* window) : window_(window) {}

  // Sends what changed since the last present, or everything after RedrawAll.
  void Present(Pc& pc, double uptime);
  // The window was exposed, resized or restored.
  void RedrawAll() { redrawAll_ = true; }
  // Where the display is in the window.
  const ViewRect& View() const { return view_; }

 private:
  void Blit(const ViewRect& area, SDL_Surface* surface);

  SDL_Window* window_;
  FrameComposer composer_;
  ViewRect view_;
  bool redrawAll_ = true;
  std::vector<std::uint32_t> scratch_;  // for window surfaces of another pixel format
  std::vector<SDL_Rect> sent_;          // window rectangles of one present
};

}  // namespace zeb
