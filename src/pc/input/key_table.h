// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one table of the keys the backends can press: their name in headless
// scripts, their USB HID usage (the window backend's scancodes are these), the
// BIOS scan code and the character each types unshifted. Both backends turn
// host keys into PC keys through it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace zeb {

struct KeyRow {
  std::string_view name;
  int usage;
  std::uint8_t scan;
  char ascii;  // 0: an extended key
};

// The PC key of the Menu (Application) key, which no BIOS reported: an
// extended code of its own, unused by the BIOS, so that a terminal can send
// it on as xterm does.
inline constexpr std::uint8_t kMenuScan = 0xED;

// clang-format off
inline constexpr std::array<KeyRow, 92> kKeyRows = {{
    {"enter", 0x28, 0x1C, '\r'}, {"escape", 0x29, 0x01, '\x1b'}, {"backspace", 0x2A, 0x0E, '\b'},
    {"tab", 0x2B, 0x0F, '\t'},   {"space", 0x2C, 0x39, ' '},      {"kpenter", 0x58, 0x1C, '\r'},
    {"f1", 0x3A, 0x3B, 0},  {"f2", 0x3B, 0x3C, 0},  {"f3", 0x3C, 0x3D, 0},  {"f4", 0x3D, 0x3E, 0},
    {"f5", 0x3E, 0x3F, 0},  {"f6", 0x3F, 0x40, 0},  {"f7", 0x40, 0x41, 0},  {"f8", 0x41, 0x42, 0},
    {"f9", 0x42, 0x43, 0},  {"f10", 0x43, 0x44, 0}, {"f11", 0x44, 0x85, 0}, {"f12", 0x45, 0x86, 0},
    {"insert", 0x49, 0x52, 0}, {"home", 0x4A, 0x47, 0}, {"pgup", 0x4B, 0x49, 0},
    {"delete", 0x4C, 0x53, 0}, {"end", 0x4D, 0x4F, 0},  {"pgdn", 0x4E, 0x51, 0},
    {"right", 0x4F, 0x4D, 0},  {"left", 0x50, 0x4B, 0}, {"down", 0x51, 0x50, 0}, {"up", 0x52, 0x48, 0},
    {"a", 0x04, 0x1E, 'a'}, {"b", 0x05, 0x30, 'b'}, {"c", 0x06, 0x2E, 'c'}, {"d", 0x07, 0x20, 'd'},
    {"e", 0x08, 0x12, 'e'}, {"f", 0x09, 0x21, 'f'}, {"g", 0x0A, 0x22, 'g'}, {"h", 0x0B, 0x23, 'h'},
    {"i", 0x0C, 0x17, 'i'}, {"j", 0x0D, 0x24, 'j'}, {"k", 0x0E, 0x25, 'k'}, {"l", 0x0F, 0x26, 'l'},
    {"m", 0x10, 0x32, 'm'}, {"n", 0x11, 0x31, 'n'}, {"o", 0x12, 0x18, 'o'}, {"p", 0x13, 0x19, 'p'},
    {"q", 0x14, 0x10, 'q'}, {"r", 0x15, 0x13, 'r'}, {"s", 0x16, 0x1F, 's'}, {"t", 0x17, 0x14, 't'},
    {"u", 0x18, 0x16, 'u'}, {"v", 0x19, 0x2F, 'v'}, {"w", 0x1A, 0x11, 'w'}, {"x", 0x1B, 0x2D, 'x'},
    {"y", 0x1C, 0x15, 'y'}, {"z", 0x1D, 0x2C, 'z'},
    {"1", 0x1E, 0x02, '1'}, {"2", 0x1F, 0x03, '2'}, {"3", 0x20, 0x04, '3'}, {"4", 0x21, 0x05, '4'},
    {"5", 0x22, 0x06, '5'}, {"6", 0x23, 0x07, '6'}, {"7", 0x24, 0x08, '7'}, {"8", 0x25, 0x09, '8'},
    {"9", 0x26, 0x0A, '9'}, {"0", 0x27, 0x0B, '0'},
    {"minus", 0x2D, 0x0C, '-'},  {"equals", 0x2E, 0x0D, '='},    {"lbracket", 0x2F, 0x1A, '['},
    {"rbracket", 0x30, 0x1B, ']'}, {"backslash", 0x31, 0x2B, '\\'}, {"semicolon", 0x33, 0x27, ';'},
    {"quote", 0x34, 0x28, '\''},  {"grave", 0x35, 0x29, '`'},      {"comma", 0x36, 0x33, ','},
    {"period", 0x37, 0x34, '.'}, {"slash", 0x38, 0x35, '/'},
    // The keypad as with Num Lock on: the window gets its characters as text
    // (with Num Lock off its keys are the cursor keys, KeypadCursorKey).
    {"kp1", 0x59, 0x4F, '1'}, {"kp2", 0x5A, 0x50, '2'}, {"kp3", 0x5B, 0x51, '3'},
    {"kp4", 0x5C, 0x4B, '4'}, {"kp5", 0x5D, 0x4C, '5'}, {"kp6", 0x5E, 0x4D, '6'},
    {"kp7", 0x5F, 0x47, '7'}, {"kp8", 0x60, 0x48, '8'}, {"kp9", 0x61, 0x49, '9'},
    {"kp0", 0x62, 0x52, '0'}, {"kpperiod", 0x63, 0x53, '.'}, {"kpplus", 0x57, 0x4E, '+'},
    {"kpminus", 0x56, 0x4A, '-'}, {"kpmultiply", 0x55, 0x37, '*'}, {"kpdivide", 0x54, 0x35, '/'},
    {"pause", 0x48, 0x00, 0},  // with Ctrl: Break
    {"menu", 0x65, kMenuScan, 0},
}};
// clang-format on

constexpr bool KeyTableIsConsistent() {
  for (std::size_t i = 0; i < kKeyRows.size(); ++i) {
    for (std::size_t j = i + 1; j < kKeyRows.size(); ++j) {
      if (kKeyRows[i].usage == kKeyRows[j].usage || kKeyRows[i].name == kKeyRows[j].name) {
        return false;
      }
    }
  }
  return true;
}
static_assert(KeyTableIsConsistent(), "each key has one name and one usage");

// The keypad's keys that type a character (all but its Enter).
constexpr bool TypesOnKeypad(const KeyRow& row) {
  return row.usage >= 0x54 && row.usage <= 0x63 && row.usage != 0x58;
}

// A key as a host keyboard gives it: a key of the table with the modifiers
// held, or (no row) a character typed as text.
struct HostKey {
  const KeyRow* row = nullptr;
  std::uint8_t modifiers = 0;
  KeyEvent typed;
};

const KeyRow* KeyRowForUsage(int usage);
const KeyRow* KeyRowNamed(std::string_view name);

// The cursor key a keypad key is with Num Lock off, as printed on it (the
// same BIOS scan code); none for the 5 and the keys that are no cursor key,
// and none with Num Lock on, when the key types its character as text.
enum class NumLock { On, Off };
const KeyRow* KeypadCursorKey(const KeyRow& row, NumLock numLock);

// The PC key a row gives with `modifiers` held, as the BIOS reports it:
// Ctrl with a letter, or with one of \ [ ] - / 6, types its control
// character, Alt with a letter or digit and any modifier with a function or
// cursor key give their extended codes; Pause gives the empty word that
// Ctrl+Break leaves in the buffer.
KeyEvent PcKey(const KeyRow& row, std::uint8_t modifiers);

// True when the window's text input types this key's character instead (a
// key with a printable character, without Ctrl or the left Alt), so the key
// itself is not delivered twice. The keypad's characters come only as text:
// its keys reach the PC only through text input, with Num Lock on.
bool ArrivesAsText(const KeyRow& row, std::uint8_t modifiers);

// "ctrl+c", "shift+f1", "enter": a key name with modifier prefixes (ctrl,
// rctrl, shift, rshift, alt, ralt, gui, rgui); none for an unknown name.
std::optional<KeyEvent> KeyForName(std::string_view name);
// The same name as the host key it stands for.
std::optional<HostKey> HostKeyForName(std::string_view name);

}  // namespace zeb
