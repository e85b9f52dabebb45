// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal console: host programs run on a pseudo-terminal whose screen
// is the PC's text page, and the PC's keyboard is theirs while they run.
#include <sys/types.h>

#include <vector>

#include "dos/console/console.h"
#include "pc/pc.h"

namespace zeb {

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(Pc& pc) : pc_(pc) {}
  // Ends what finished runs left behind (see EndSession): the PC is off.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // The program goes on from the page as the interpreter left it (text mode,
  // cursor and all) and leaves its last screen there; what was typed and not
  // read goes to the keyboard buffer. A PowerOff (or any exception) while
  // waiting ends the program's session.
  int Run(const ProgramRun& run, const ProgramFolder& folder) override;

 private:
  Pc& pc_;
  std::vector<pid_t> leftSessions_;  // of runs that left processes behind
};

}  // namespace zeb
