// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys that break off what DOS is doing.
#include "pc/keyboard.h"

namespace zeb {

// Ctrl+C, or the empty word the keyboard firmware stores for Ctrl+Break.
inline bool IsBreak(const KeyEvent& key) {
  return key.ascii == 3 || (key.ascii == 0 && key.scan == 0 && (key.modifiers & mod::kCtrl));
}

}  // namespace zeb
