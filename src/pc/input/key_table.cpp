// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/input/key_table.h"

namespace zeb {
namespace {

bool IsLetter(char c) {
  return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Extended codes of the function keys with a modifier: F1 with Shift is 0x54,
// with Ctrl 0x5E, with Alt 0x68 (F11 and F12 have codes of their own).
std::uint8_t FunctionScan(std::uint8_t scan, std::uint8_t modifiers) {
  // F11 and F12 (0x85, 0x86) lie apart from the F1 to F10 run, so each modifier needs two offsets:
  // Alt+F1 is 0x3B + 0x2D = 0x68, Alt+F11 is 0x85 + 0x06 = 0x8B.
  const bool f1ToF10 = scan >= 0x3B && scan <= 0x44;
  // With several modifiers held the first test that matches decides: Alt before Ctrl before Shift,
  // so Ctrl+Shift+F1 gives the Ctrl code 0x5E.
  if (modifiers & mod::kAlt) return f1ToF10 ? scan + 0x2D : scan + 0x06;
  if (modifiers & mod::kCtrl) return f1ToF10 ? scan + 0x23 : scan + 0x04;
  if (modifiers & mod::kShift) return f1ToF10 ? scan + 0x19 : scan + 0x02;
  return scan;
}

// Cursor keys with Ctrl.
std::uint8_t CtrlCursorScan(std::uint8_t scan) {
  switch (scan) {
    case scan::kLeft:
      return 0x73;
    case scan::kRight:
      return 0x74;
    case scan::kEnd:
      return 0x75;
    case scan::kPageDown:
      return 0x76;
    case scan::kHome:
      return 0x77;
    case scan::kPageUp:
      return 0x84;
    default:
      return scan;
  }
}

// The control characters Ctrl types with keys other than letters: the ASCII
// control of the character (Ctrl+\\ is FS, the terminal's quit), and those of
// "_" and "^" on the keys that are "-", "/" and "6" unshifted.
std::optional<std::uint8_t> CtrlCharacter(char c) {
  // This looks at the character alone, so the keypad's 6, - and / match too; PcKey has to rule
  // those out with TypesOnKeypad.
  switch (c) {
    case '[':
      return 0x1B;
    case '\\':
      return 0x1C;
    case ']':
      return 0x1D;
    case '6':
      return 0x1E;
    case '-':
    case '/':
      return 0x1F;
    default:
      return std::nullopt;
  }
}

struct ModifierName {
  std::string_view name;
  std::uint8_t bit;
};
constexpr ModifierName kModifierNames[] = {
    {"ctrl", mod::kLeftCtrl},     {"rctrl", mod::kRightCtrl}, {"shift", mod::kLeftShift},
    {"rshift", mod::kRightShift}, {"alt", mod::kLeftAlt},     {"ralt", mod::kRightAlt},
    {"gui", mod::kLeftGui},       {"rgui", mod::kRightGui},
};

}  // namespace

const KeyRow* KeyRowForUsage(int usage) {
  for (const KeyRow& row : kKeyRows) {
    // The table's static_assert keeps usages unique, so the first match is the only one.
    if (row.usage == usage) return &row;
  }
  return nullptr;
}

const KeyRow* KeyRowNamed(std::string_view name) {
  for (const KeyRow& row : kKeyRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

const KeyRow* KeypadCursorKey(const KeyRow& keypad, NumLock numLock) {
  if (numLock == NumLock::On || !TypesOnKeypad(keypad)) return nullptr;
  for (const KeyRow& row : kKeyRows) {
    // A keypad key and its cursor key share a scan code, and the zero character tells them apart:
    // kp4 (0x4B) finds "left" and not itself. No extended key has the scan code of kp5 (0x4C), so
    // that one ends in null.
    if (row.ascii == 0 && row.scan == keypad.scan) return &row;
  }
  return nullptr;
}

KeyEvent PcKey(const KeyRow& row, std::uint8_t modifiers) {
  KeyEvent key{row.scan, static_cast<std::uint8_t>(row.ascii), modifiers};
  // Pause has to leave here. Its zero scan code and zero character would otherwise pass the
  // function key test below, and Ctrl would turn the empty word into scan code 0x04.
  if (row.scan == 0) return key;
  const bool ctrl = modifiers & mod::kCtrl;
  const bool alt = modifiers & mod::kAlt;
  const bool shift = modifiers & mod::kShift;
  // Alt is tested before Ctrl and Ctrl before Shift, so Ctrl+Alt+C has character 0. The scan code
  // stays that of the letter throughout; Ctrl+C gives 'c' - 'a' + 1 = 3.
  if (IsLetter(row.ascii)) {
    if (alt) {
      key.ascii = 0;
    } else if (ctrl) {
      key.ascii = static_cast<std::uint8_t>(row.ascii - 'a' + 1);
    } else if (shift) {
      key.ascii = static_cast<std::uint8_t>(row.ascii - 'a' + 'A');
    }
  } else if (const std::optional<std::uint8_t> control = CtrlCharacter(row.ascii);
             control && ctrl && !alt && !TypesOnKeypad(row)) {
    key.ascii = *control;
  } else if (IsDigit(row.ascii) && alt && !TypesOnKeypad(row)) {
    // Alt+1 .. Alt+9, Alt+0: 0x78 .. 0x81.
    key.ascii = 0;
    // The digit row's scan codes run from 0x02 for 1 to 0x0B for 0, so Alt+1 gives 0x78 and Alt+0
    // gives 0x78 + 9 = 0x81. Keypad digits have other scan codes and must not get here.
    key.scan = static_cast<std::uint8_t>(0x78 + (row.scan - 0x02));
  } else if (row.ascii == '\t' && shift) {
    key.ascii = 0;  // Shift+Tab: the back tab
  } else if (row.ascii == 0 && (row.scan == 0x85 || row.scan == 0x86 || row.scan < 0x47)) {
    key.scan = FunctionScan(row.scan, modifiers);
  } else if (row.ascii == 0 && ctrl) {
    // Only a cursor key or Menu is left by now. Those without a Ctrl code in the switch, such as
    // Up or Insert, keep their plain scan code.
    key.scan = CtrlCursorScan(row.scan);
  }
  return key;
}

bool ArrivesAsText(const KeyRow& row, std::uint8_t modifiers) {
  if (TypesOnKeypad(row)) return true;
  const bool printable = row.ascii >= ' ' && row.ascii < '\x7f';
  // The right Alt is left out of the mask because many layouts use it as AltGr to type characters,
  // which then come as text. Enter, Tab, Escape and Backspace are below the space and so are
  // delivered as keys.
  return printable && (modifiers & (mod::kCtrl | mod::kLeftAlt)) == 0;
}

std::optional<KeyEvent> KeyForName(std::string_view name) {
  const std::optional<HostKey> key = HostKeyForName(name);
  if (!key) return std::nullopt;
  return PcKey(*key->row, key->modifiers);
}

std::optional<HostKey> HostKeyForName(std::string_view name) {
  std::uint8_t modifiers = 0;
  // Each pass takes one prefix off the front: "ctrl+shift+f1" becomes "shift+f1", then "f1". A
  // plus at the very start or end stops the loop and stays in the name, which then matches no row.
  for (std::size_t plus = name.find('+');
       plus != std::string_view::npos && plus > 0 && plus + 1 < name.size();
       plus = name.find('+')) {
    const std::string_view prefix = name.substr(0, plus);
    bool known = false;
    for (const ModifierName& modifier : kModifierNames) {
      if (modifier.name == prefix) {
        modifiers |= modifier.bit;
        known = true;
      }
    }
    if (!known) return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  const KeyRow* row = KeyRowNamed(name);
  if (row == nullptr) return std::nullopt;
  return HostKey{row, modifiers, {}};
}

}  // namespace zeb
