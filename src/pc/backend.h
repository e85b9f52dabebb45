// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What each platform supplies under the emulated PC: the idle point, the clock,
// the speaker and the idle point while a host program runs.
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/clock.h"
#include "pc/host/keyboard_layout.h"

namespace zeb {

class Pc;

// The host's two places for copied text: the X primary selection (what is
// selected, pasted with the middle button) and the clipboard.
enum class HostSelection { Primary, Clipboard };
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
  // when `outputFd` (the program's output, -1 for none) has data or `endFd`
  // (readable once the program has ended, -1 for none) is readable. With
  // both, the window waits for them, its input and the PC's own next change
  // alone, with no timer. The window keeps drawing; the headless script and
  // clock stand still.
  virtual void IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) = 0;

  // Puts UTF-8 text on the host's selection or clipboard.
  virtual void SetHostSelection(HostSelection which, std::string_view text) = 0;
  // The id of the PC's window on an X11 desktop, for another start to bring
  // it to the front; 0 when it has none.
  virtual std::uint64_t DesktopWindow() { return 0; }

  // How the display is shown now; without a window, never on the whole screen.
  virtual ScreenUse Screen() const { return ScreenUse::Window; }
  // The layout of the keyboard the PC's keys come from: the host's.
  virtual KeyboardLayout KeyboardLayoutInUse() const { return HostKeyboardLayout(); }
};

}  // namespace zeb
