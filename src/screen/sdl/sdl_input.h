#pragma once
// Host mouse and keyboard events turned into the emulated PC's input.
#include <SDL.h>

#include <cstdint>

#include "screen/screen.h"

namespace zeb {

class SdlInput {
 public:
  // Feeds one event into `input`. Throws PowerOff on SDL_QUIT.
  void Handle(const SDL_Event& event, InputState& input);

 private:
  void Pointer(int logicalX, int logicalY, InputState& input);
  void Button(const SDL_MouseButtonEvent& event, InputState& input);

  std::uint64_t pollsAtPress_ = 0;
};

}  // namespace zeb
