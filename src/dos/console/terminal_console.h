// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal console: host programs run on a pseudo-terminal whose screen
// is the PC's text page, and the PC's keyboard is theirs while they run.
#include "dos/console/console.h"
#include "pc/pc.h"

namespace zeb {

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(Pc& pc) : pc_(pc) {}

  // The program goes on from the page as the interpreter left it (text mode,
  // cursor and all) and leaves its last screen there. A PowerOff (or any
  // exception) while waiting hangs up the program's session.
  int Run(const ProgramRun& run, const ProgramFolder& folder) override;

 private:
  Pc& pc_;
};

}  // namespace zeb
