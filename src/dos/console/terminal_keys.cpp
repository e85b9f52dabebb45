// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_keys.h"

#include <optional>

#include "pc/cp437.h"
#include "pc/input/key_table.h"

namespace zeb {
namespace {

constexpr char kEscape = '\x1b';

// Extended BIOS codes (character 0) to the terminal's keys; the BIOS gives a
// key other codes with Shift, Ctrl or Alt, listed here as well, as the
// modifiers travel with the key event.
struct ExtendedKey {
  std::uint8_t first, last;  // a range of scan codes
  int key;                   // the first one's VTermKey; function keys count up
};
constexpr ExtendedKey kExtendedKeys[] = {
    {0x0F, 0x0F, VTERM_KEY_TAB},  // Shift+Tab; then F1-F10, F11-F12, each plain,
                                  // with Shift, with Ctrl and with Alt
    {0x3B, 0x44, VTERM_KEY_FUNCTION(1)},
    {0x54, 0x5D, VTERM_KEY_FUNCTION(1)},
    {0x5E, 0x67, VTERM_KEY_FUNCTION(1)},
    {0x68, 0x71, VTERM_KEY_FUNCTION(1)},
    {0x85, 0x86, VTERM_KEY_FUNCTION(11)},
    {0x87, 0x88, VTERM_KEY_FUNCTION(11)},
    {0x89, 0x8A, VTERM_KEY_FUNCTION(11)},
    {0x8B, 0x8C, VTERM_KEY_FUNCTION(11)},
    {0x47, 0x47, VTERM_KEY_HOME},
    {0x48, 0x48, VTERM_KEY_UP},
    {0x49, 0x49, VTERM_KEY_PAGEUP},
    {0x4B, 0x4B, VTERM_KEY_LEFT},
    {0x4D, 0x4D, VTERM_KEY_RIGHT},
    {0x4F, 0x4F, VTERM_KEY_END},
    {0x50, 0x50, VTERM_KEY_DOWN},
    {0x51, 0x51, VTERM_KEY_PAGEDOWN},
    {0x52, 0x52, VTERM_KEY_INS},
    {0x53, 0x53, VTERM_KEY_DEL},
    {0x73, 0x73, VTERM_KEY_LEFT},
    {0x74, 0x74, VTERM_KEY_RIGHT},
    {0x75, 0x75, VTERM_KEY_END},
    {0x76, 0x76, VTERM_KEY_PAGEDOWN},
    {0x77, 0x77, VTERM_KEY_HOME},
    {0x84, 0x84, VTERM_KEY_PAGEUP},
};

// Keys with a character that a terminal sends by name all the same: the key
// itself, or its character typed as text. The same character from another
// key is Ctrl with it (Ctrl+M, Ctrl+[) and goes as the character.
struct NamedKey {
  char ascii;
  std::uint8_t scan;
  VTermKey key;
};
constexpr NamedKey kNamedKeys[] = {
    {'\r', 0x1C, VTERM_KEY_ENTER},
    {'\t', 0x0F, VTERM_KEY_TAB},
    {'\b', 0x0E, VTERM_KEY_BACKSPACE},
    {kEscape, 0x01, VTERM_KEY_ESCAPE},
};

constexpr std::uint8_t kAltDigitFirst = 0x78, kAltDigitLast = 0x81;  // Alt+1 .. Alt+0

VTermModifier TerminalModifiers(std::uint8_t modifiers) {
  int bits = VTERM_MOD_NONE;
  if (modifiers & mod::kShift) bits |= VTERM_MOD_SHIFT;
  if (modifiers & mod::kLeftAlt) bits |= VTERM_MOD_ALT;  // the right Alt is AltGr
  if (modifiers & mod::kCtrl) bits |= VTERM_MOD_CTRL;
  return static_cast<VTermModifier>(bits);
}

TerminalKeystroke Named(VTermKey key, VTermModifier modifiers) {
  return TerminalKeystroke{key, modifiers, {}};
}

TerminalKeystroke Bytes(std::string bytes) {
  return TerminalKeystroke{VTERM_KEY_NONE, VTERM_MOD_NONE, std::move(bytes)};
}

// An extended key: function and cursor keys, Shift+Tab, Alt with a letter or digit.
TerminalKeystroke Extended(const KeyEvent& key, VTermModifier modifiers) {
  // The Menu key is xterm's F16 (CSI 29 ~), a key the terminal has no name for.
  if (key.scan == kMenuScan) return Bytes("\x1b[29~");
  for (const ExtendedKey& entry : kExtendedKeys) {
    if (key.scan >= entry.first && key.scan <= entry.last) {
      return Named(static_cast<VTermKey>(entry.key + (key.scan - entry.first)), modifiers);
    }
  }
  if (key.scan >= kAltDigitFirst && key.scan <= kAltDigitLast) {
    const int digit = (key.scan - kAltDigitFirst + 1) % 10;
    return Bytes({kEscape, static_cast<char>('0' + digit)});
  }
  for (const KeyRow& row : kKeyRows) {
    if (row.scan == key.scan && row.ascii >= 'a' && row.ascii <= 'z') {
      const char letter =
          (key.modifiers & mod::kShift) ? static_cast<char>(row.ascii - 'a' + 'A') : row.ascii;
      return Bytes({kEscape, letter});
    }
  }
  return Bytes({});
}

// Enter, Tab, Backspace and Escape as xterm sends them: Shift and Ctrl
// change nothing but Ctrl+Backspace, which is ^H (Backspace itself is DEL);
// Alt puts an escape before the key.
TerminalKeystroke NamedAsXterm(const NamedKey& named, VTermModifier modifiers) {
  if (named.key == VTERM_KEY_BACKSPACE && (modifiers & VTERM_MOD_CTRL) &&
      !(modifiers & VTERM_MOD_ALT)) {
    return Bytes("\b");
  }
  if (modifiers & VTERM_MOD_ALT) {
    return Bytes({kEscape, named.key == VTERM_KEY_BACKSPACE ? '\x7f' : named.ascii});
  }
  return Named(named.key, VTERM_MOD_NONE);
}

// xterm's Ctrl with the digits 2 to 8 (the control characters of the keys
// that share their place on a VT220), and Ctrl+- as the minus itself, where
// the BIOS gives ^_.
std::optional<char> CtrlDigitOrMinus(const KeyEvent& key) {
  constexpr std::uint8_t kMinusScan = 0x0C;
  if (!(key.modifiers & mod::kCtrl)) return std::nullopt;
  if (key.scan == kMinusScan && !(key.modifiers & mod::kShift)) return '-';
  constexpr char kCtrlDigits[] = {'\0', '\x1b', '\x1c', '\x1d', '\x1e', '\x1f', '\x7f'};
  if (key.ascii >= '2' && key.ascii <= '8') return kCtrlDigits[key.ascii - '2'];
  return std::nullopt;
}

}  // namespace

TerminalKeystroke KeystrokeFor(const KeyEvent& key) {
  const VTermModifier modifiers = TerminalModifiers(key.modifiers);
  // Ctrl+Break reaches a program as Ctrl+C, the character its terminal
  // turns into SIGINT.
  if (IsBreakKey(key)) return Bytes("\x03");
  if (key.ascii == 0) return Extended(key, modifiers);
  for (const NamedKey& named : kNamedKeys) {
    if (named.ascii == static_cast<char>(key.ascii) && (key.scan == named.scan || key.scan == 0)) {
      return NamedAsXterm(named, modifiers);
    }
  }
  std::string bytes = (modifiers & VTERM_MOD_ALT) ? std::string(1, kEscape) : std::string();
  if (const std::optional<char> control = CtrlDigitOrMinus(key)) {
    bytes += *control;
  } else if ((key.modifiers & mod::kCtrl) && key.ascii == ' ') {
    bytes += '\0';  // Ctrl+Space: NUL
  } else if (key.ascii < 0x20) {
    bytes += static_cast<char>(key.ascii);  // Ctrl with a letter, or a control character
  } else {
    bytes += Cp437ToUtf8(key.ascii);
  }
  return Bytes(bytes);
}

}  // namespace zeb
