// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Host mouse and keyboard events worked on the emulated PC's input devices.
#include <SDL.h>

#include <cstdint>

#include "pc/pc.h"
#include "pc/render/window_view.h"

namespace zeb {

class SdlInput {
 public:
  // Feeds one event into the PC's input; `view` is where the display is in
  // the window. Throws PowerOff on SDL_QUIT.
  void Handle(const SDL_Event& event, const ViewRect& view, Pc& pc);

 private:
  static void Pointer(const ViewRect& view, int windowX, int windowY, MouseDevice& mouse);
  static void Wheel(const SDL_MouseWheelEvent& event, MouseDevice& mouse);
  static void Button(const SDL_MouseButtonEvent& event, const ViewRect& view, Pc& pc);
  static void Key(const SDL_KeyboardEvent& event, Pc& pc);
  static void Text(const SDL_TextInputEvent& event, Pc& pc);
};

// SDL's modifier state as the PC's modifier bits.
std::uint8_t PcModifiers(Uint16 sdlModifiers);

}  // namespace zeb
