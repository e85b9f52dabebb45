// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pointer keys: with the right Ctrl key held, the arrow keys and the keypad
// move the PC's mouse a text cell at a time, Space, Enter and keypad 5 click
// the left button, Insert and keypad 0 the right one, and Tab and keypad +
// and - jump between the places the program on screen has published. Shift
// makes a step larger and a jump go backwards; a click stays a click, so a
// Shift still held from jumping back does not turn it into another button.
//
// Every key of both backends enters the PC's keyboard device, which hands it
// to FeedKey: the pointer keys are taken out, the others go to the keyboard.
#include <array>
#include <cstdint>

#include "pc/input/hit_areas.h"
#include "pc/input/key_table.h"
#include "pc/pc.h"

namespace zeb {

// The right Ctrl key: the menu's fields never need Ctrl, the text page (where
// the pointer keys are off) keeps both, and unlike the Windows key the
// desktop does not take it for itself, with the arrows or alone.
inline constexpr std::uint8_t kPointerModifier = mod::kRightCtrl;

enum class PointerKeyKind { Move, Button, Jump };

struct PointerKeyRow {
  int usage;  // the key table's USB HID usage
  PointerKeyKind kind;
  int dx = 0, dy = 0;  // Move: cells
  int button = 0;      // Button: 1 left, 2 right
  TargetStep step = TargetStep::Next;
};

// clang-format off
inline constexpr std::array<PointerKeyRow, 21> kPointerKeys = {{
    {0x52, PointerKeyKind::Move, 0, -1}, {0x51, PointerKeyKind::Move, 0, 1},    // up, down
    {0x50, PointerKeyKind::Move, -1, 0}, {0x4F, PointerKeyKind::Move, 1, 0},    // left, right
    {0x60, PointerKeyKind::Move, 0, -1}, {0x5A, PointerKeyKind::Move, 0, 1},    // keypad 8, 2
    {0x5C, PointerKeyKind::Move, -1, 0}, {0x5E, PointerKeyKind::Move, 1, 0},    // keypad 4, 6
    {0x5F, PointerKeyKind::Move, -1, -1}, {0x61, PointerKeyKind::Move, 1, -1},  // keypad 7, 9
    {0x59, PointerKeyKind::Move, -1, 1}, {0x5B, PointerKeyKind::Move, 1, 1},    // keypad 1, 3
    {0x2C, PointerKeyKind::Button, 0, 0, 1}, {0x28, PointerKeyKind::Button, 0, 0, 1},  // space, enter
    {0x5D, PointerKeyKind::Button, 0, 0, 1}, {0x58, PointerKeyKind::Button, 0, 0, 1},  // keypad 5, enter
    {0x62, PointerKeyKind::Button, 0, 0, 2}, {0x49, PointerKeyKind::Button, 0, 0, 2},  // keypad 0, ins
    {0x2B, PointerKeyKind::Jump},                                                      // tab
    {0x57, PointerKeyKind::Jump}, {0x56, PointerKeyKind::Jump, 0, 0, 0, TargetStep::Previous},  // keypad +, -
}};
// clang-format on

constexpr bool PointerKeysAreInTheKeyTable() {
  for (std::size_t i = 0; i < kPointerKeys.size(); ++i) {
    bool found = false;
    for (const KeyRow& row : kKeyRows) found = found || row.usage == kPointerKeys[i].usage;
    if (!found) return false;
    for (std::size_t j = i + 1; j < kPointerKeys.size(); ++j) {
      if (kPointerKeys[i].usage == kPointerKeys[j].usage) return false;
    }
  }
  return true;
}
static_assert(PointerKeysAreInTheKeyTable(), "each pointer key is one key of the table");

// The pointer key a key is with `modifiers` held on the PC as it is now; null
// for an ordinary key, and for every key while the pointer keys are off, on
// the text page or without a mouse.
const PointerKeyRow* PointerKeyFor(const Pc& pc, const HostKey& key);

// Who types a key: a key from the keyboard that finds the buffer full beeps
// and is lost, as on the BIOS; a script's waits for room.
enum class KeySource { Keyboard, Script };

// Delivers a key as it goes down to the PC: a pointer key acts on the mouse,
// every other key goes to the keyboard (its buffer, or the program that has
// the keys). A button key clicks, pressing
// and releasing the button at once, and only on its first press: were the
// button held while the key is, a click that restarts the program on screen
// (a launch) would meet the same button still down and act again, with no
// idle point between to see the key come up.
void FeedKey(Pc& pc, const HostKey& key, KeyPhase phase, KeySource source = KeySource::Keyboard);

}  // namespace zeb
