// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC's input devices as the platform works them: a mouse and a keyboard.
// The window's events and the headless script reach the PC only through
// these; what they did is read back from the PC (Pc::Input).
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/input/key_table.h"

namespace zeb {

// `buttons`: bit 0 left, bit 1 right.
class MouseDevice {
 public:
  // The host pointer at a page pixel; the driver clamps it to its range.
  virtual void MoveTo(int x, int y) = 0;
  // The driver reports the buttons held at each poll, so a press and its
  // release that both fall between two polls are kept for the next poll.
  virtual void Press(int buttons) = 0;
  virtual void Release(int buttons) = 0;
  // A script's buttons: held from now on just as given, no click kept.
  virtual void Hold(int buttons) = 0;
  // A script's click: the next poll sees exactly `buttons`.
  virtual void Click(int buttons) = 0;
  // A click no poll has seen yet is forgotten (a script gives up on it).
  virtual void DropClick() = 0;
  // The wheel turned `steps` notches, up when positive; only a program on
  // the terminal gets it (the driver has no wheel).
  virtual void Wheel(int steps) = 0;
  // The keyboard's modifiers held with what the mouse does from now on.
  virtual void HoldModifiers(std::uint8_t modifiers) = 0;

 protected:
  ~MouseDevice() = default;
};

enum class KeyPhase {
  Press,   // the key went down
  Repeat,  // the host repeats a held key
};

class KeyboardDevice {
 public:
  // A host key going down: a pointer key acts on the mouse (pointer_keys.h),
  // any other reaches the keyboard, where a full buffer beeps and drops it.
  virtual void Press(const HostKey& key, KeyPhase phase) = 0;
  // A script's keys: pointer keys as Press, the others wait for room.
  virtual void Type(const std::vector<HostKey>& keys) = 0;
  // Text typed in the host's keyboard layout, UTF-8: to the program as it
  // is, else into the buffer in code page 437 as Press does.
  virtual void TypeText(std::string_view text, std::uint8_t modifiers) = 0;
  // Text from the host's clipboard, UTF-8: waits for room, nothing lost.
  virtual void Paste(std::string_view text) = 0;
  // Whether `key` would act on the mouse now rather than reach the keyboard.
  virtual bool IsPointerKey(const HostKey& key) const = 0;
  // Keys nobody read are dropped, with those waiting for room (a script
  // gives up on them).
  virtual void DropKeys() = 0;

 protected:
  ~KeyboardDevice() = default;
};

}  // namespace zeb
