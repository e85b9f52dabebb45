// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a terminal sends a program for a key of the PC's keyboard: the special
// keys by name (their sequences depend on the modes the program has set, such
// as application cursor keys), everything else as bytes.
#include <vterm_keycodes.h>

#include <string>

#include "pc/keyboard.h"

namespace zeb {

struct TerminalKeystroke {
  VTermKey key = VTERM_KEY_NONE;  // when set: this key with `modifiers`
  VTermModifier modifiers = VTERM_MOD_NONE;
  std::string bytes;  // otherwise these bytes (UTF-8)
};

TerminalKeystroke KeystrokeFor(const KeyEvent& key);

}  // namespace zeb
