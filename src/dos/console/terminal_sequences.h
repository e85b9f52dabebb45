// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The control sequences the terminal does itself where libvterm (0.1.4)
// differs from a VT100 and xterm, on the filter's safe output before
// libvterm reads it:
// - the cursor position report (CSI 6 n, CSI ? 6 n) counts rows from the top
//   margin in origin mode; libvterm counts from the top of the screen;
// - mode 47, xterm's first alternate screen, is 1047, which libvterm knows;
// - DECCOLM (CSI ? 3 h and l) keeps 80 columns but clears the screen, homes
//   the cursor and resets the margins, as a VT100 does on either switch;
// - a mode set or reset sets or resets every mode it names, not the first;
// - a soft reset (CSI ! p) resets the modes;
// - the tertiary device attributes (CSI = c) are answered as xterm does;
// - the normal and the alternate screen (47, 1047) each keep the cursor
//   DECSC saved on them, as xterm does; libvterm keeps one for both.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zeb {

class TerminalSequences {
 public:
  struct Cursor {
    int row = 0, column = 0;  // from 0, on the whole screen
  };
  struct Hooks {
    std::function<void(std::string_view)> write;  // to libvterm
    std::function<Cursor()> cursor;               // where libvterm has it now
    std::function<void(std::string_view)> reply;  // to the program
  };

  // `bytes`: whole control sequences only (the filter holds one to its end).
  void Pass(std::string_view bytes, const Hooks& hooks);

 private:
  // True when the control sequence was done here, libvterm getting what
  // stands for it; false when it is libvterm's as it came.
  bool Take(std::string_view sequence, const Hooks& hooks);
  void Track(char leader, char final, std::string_view parameters);
  // Mode 47 or 1047 set or reset, written to libvterm.
  void SwitchScreen(char final, const Hooks& hooks);

  bool origin_ = false;
  int top_ = 0;  // the top margin, from 0
  enum Screen { kNormal, kAlternate };
  Screen screen_ = kNormal;
  std::array<std::optional<Cursor>, 2> saved_;  // DECSC's cursor on each screen
};

}  // namespace zeb
