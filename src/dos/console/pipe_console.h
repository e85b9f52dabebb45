// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The pipe console: the programs of a run in the host folder of the current
// directory, waited for through the PC's idle point for host programs.
#include "dos/console/console.h"
#include "pc/pc.h"

namespace zeb {

// Where the programs' input and output go: the terminal zebmenu was started
// on (they inherit it and get its foreground), or the page (their input is
// empty and their output appears on the page).
enum class Connection { Terminal, Page };

// The connection for programs meant for the host's terminal: that terminal
// when standard input is one, else the page.
Connection HostTerminalConnection();

class PipeConsole : public Console {
 public:
  explicit PipeConsole(Pc& pc, Connection connection = Connection::Page)
      : pc_(pc), connection_(connection) {}

  // A PowerOff (or any exception) while waiting kills the program's process
  // group.
  int Run(const ProgramRun& run, const ProgramFolder& folder) override;

 private:
  Pc& pc_;
  Connection connection_;
};

}  // namespace zeb
