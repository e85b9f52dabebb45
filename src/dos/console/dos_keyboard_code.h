// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The DOS keyboard code (KEYB's: "gr" for German, "uk", "sg") of the host's
// keyboard layout, as DOSBox's keyboardlayout setting takes it.
#include <string_view>

#include "pc/host/keyboard_layout.h"

namespace zeb {

// "us" for a layout DOS had no code for.
std::string_view DosKeyboardCode(const KeyboardLayout& layout);

}  // namespace zeb
