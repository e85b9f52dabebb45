// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What each platform supplies under the emulated PC: the idle point, the clock,
// the speaker and the idle point while a host program runs.
#include <optional>

#include "pc/clock.h"
#include "pc/host/keyboard_layout.h"

namespace zeb {

class Pc;

// How the PC's display is shown: in a window, or on the whole screen.
enum class ScreenUse { Window, FullScreen };

class Backend : public Clock {
 public:
  // One idle point. `waitLeft` is the time still left of a sleep or tone under
  // way (none outside them). The window backend presents and pumps events here,
  // the headless one runs its script and advances its virtual clock.
  // Throws PowerOff when the PC is switched off.
  virtual void Idle(Pc& pc, std::optional<double> waitLeft) = 0;

  // Uptime and Now (Clock) are the platform's clock, which the PC shifts
  // when DOS sets its date or time.

  // Starts a square-wave tone; `Pc::Sound` waits for its length itself.
  virtual void StartTone(double hertz, double seconds) = 0;

  // The idle point while a host program runs: waits a short while, or less
  // when `outputFd` (the program's output, -1 for none) has data. The window
  // keeps drawing; the headless script and clock stand still.
  virtual void IdleWhileProgramRuns(Pc& pc, int outputFd) = 0;

  // How the display is shown now; without a window, never on the whole screen.
  virtual ScreenUse Screen() const { return ScreenUse::Window; }
  // The layout of the keyboard the PC's keys come from: the host's.
  virtual KeyboardLayout KeyboardLayoutInUse() const { return HostKeyboardLayout(); }
};

}  // namespace zeb
