// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keyboard layout the X server has now, as a desktop or setxkbmap set it.
#include <SDL.h>

#include <optional>

#include "pc/host/keyboard_layout.h"

namespace zeb {

// None when the window is not on X11 or the server does not say.
std::optional<KeyboardLayout> X11KeyboardLayout(SDL_Window* window);

}  // namespace zeb
