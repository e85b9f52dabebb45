#pragma once
// Host mouse and keyboard events turned into the emulated PC's input.
#include <SDL.h>

#include <cstdint>

#include "pc/pc.h"
#include "pc/window_view.h"

namespace zeb {

class SdlInput {
 public:
  // Feeds one event into `input`; `view` is where the display is in the
  // window. Throws PowerOff on SDL_QUIT.
  void Handle(const SDL_Event& event, const ViewRect& view, InputState& input);

 private:
  static void Pointer(const ViewRect& view, int windowX, int windowY, InputState& input);
  void Button(const SDL_MouseButtonEvent& event, const ViewRect& view, InputState& input);

  std::uint64_t pollsAtPress_ = 0;
};

}  // namespace zeb
