// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/keyboard.h"

namespace zeb {

// Converts key events to and from the INKEY$ string form; modifiers, and the scan code of a
// character key, are lost on the way.
std::string DosKey(const KeyEvent& key) {
  if (key.ascii != 0) return std::string(1, static_cast<char>(key.ascii));
  return std::string{'\0', static_cast<char>(key.scan)};
}

KeyEvent KeyFromDos(std::string_view dosKey) {
  if (dosKey.size() == 2 && dosKey[0] == '\0') {
    return KeyEvent{static_cast<std::uint8_t>(dosKey[1]), 0, 0};
  }
  return TypedCharacter(dosKey.empty() ? '\0' : dosKey[0]);
}

}  // namespace zeb
