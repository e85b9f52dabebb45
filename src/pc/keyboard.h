// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key events as the PC's keyboard delivers them: the BIOS scan code, the
// character the BIOS puts beside it, and the modifiers held. Programs read
// them in the INKEY$ form: one character, or character 0 and the scan code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

// Modifier bits, laid out as in a USB keyboard report's modifier byte.
namespace mod {
inline constexpr std::uint8_t kLeftCtrl = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kLeftAlt = 0x04;
inline constexpr std::uint8_t kLeftGui = 0x08;
inline constexpr std::uint8_t kRightCtrl = 0x10;
inline constexpr std::uint8_t kRightShift = 0x20;
inline constexpr std::uint8_t kRightAlt = 0x40;
inline constexpr std::uint8_t kRightGui = 0x80;
inline constexpr std::uint8_t kCtrl = kLeftCtrl | kRightCtrl;
inline constexpr std::uint8_t kShift = kLeftShift | kRightShift;
inline constexpr std::uint8_t kAlt = kLeftAlt | kRightAlt;
inline constexpr std::uint8_t kGui = kLeftGui | kRightGui;
}  // namespace mod

struct KeyEvent {
  std::uint8_t scan = 0;   // BIOS scan code; 0 for a character typed by text input
  std::uint8_t ascii = 0;  // code page 437 character; 0 for an extended key
  std::uint8_t modifiers = 0;
  bool operator==(const KeyEvent&) const = default;
};

// The mouse on the text page as a program on the terminal gets it: the
// pointer moved to another cell, a button went down or up, or the wheel
// turned (`steps` up when positive). Cells count from 1.
struct PointerEvent {
  enum class Action { Move, Press, Release, Wheel };
  Action action = Action::Move;
  int row = 1, column = 1;
  int button = 0;   // Press and Release: 1 left, 2 right (the driver's bits)
  int buttons = 0;  // the buttons held after the event
  int steps = 0;    // Wheel
  std::uint8_t modifiers = 0;
  bool operator==(const PointerEvent&) const = default;
};

// What a program on the terminal receives from the keyboard and the mouse:
// a key, text typed in the host's keyboard layout, text pasted from the
// host, or the mouse.
struct ProgramInput {
  enum class Kind { Key, Typed, Pasted, Pointer };
  Kind kind = Kind::Key;
  KeyEvent key;      // Key
  std::string text;  // Typed and Pasted: UTF-8
  PointerEvent pointer;
};

// Where keys from the devices go: the BIOS keyboard buffer, straight to the
// program running on the terminal (which reads no BIOS buffer), or nowhere
// while a program runs that cannot read them (on the host's terminal or with
// empty input), so they are not replayed into whatever reads the buffer next.
enum class KeyRoute { Buffer, Program, Dropped };

// The BIOS keyboard buffer's room, in keys.
inline constexpr std::size_t kKeyBufferSize = 15;

// A character typed as text (the host's keyboard layout already applied).
constexpr KeyEvent TypedCharacter(char cp437, std::uint8_t modifiers = 0) {
  return KeyEvent{0, static_cast<std::uint8_t>(cp437), modifiers};
}

// Ctrl+C, or the empty word the keyboard firmware stores for Ctrl+Break.
constexpr bool IsBreakKey(const KeyEvent& key) {
  return key.ascii == 3 || (key.ascii == 0 && key.scan == 0 && (key.modifiers & mod::kCtrl));
}

// The INKEY$ form of a key.
std::string DosKey(const KeyEvent& key);
// The key whose INKEY$ form is `dosKey` (one character, or 0 and a scan code).
KeyEvent KeyFromDos(std::string_view dosKey);

// Keys in their INKEY$ form, for the programs that compare them.
namespace dos_key {
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kBackspace = "\b";
inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kEscape = "\x1b";
inline constexpr std::string_view kLineFeed = "\n";
}  // namespace dos_key

// BIOS scan codes of the extended keys programs look for.
namespace scan {
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF1 = 59;
}  // namespace scan

// True when `dosKey` is the extended key with scan code `scanCode`.
constexpr bool IsExtendedKey(std::string_view dosKey, std::uint8_t scanCode) {
  return dosKey.size() == 2 && dosKey[0] == '\0' &&
         static_cast<std::uint8_t>(dosKey[1]) == scanCode;
}

}  // namespace zeb
