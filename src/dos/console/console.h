// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where host programs run: a console connects a program's input and output to
// the PC. The pipe console is one; others (a terminal on the text page) plug
// in here without the interpreter knowing.
#include <string>
#include <vector>

#include "dos/console/program_folder.h"

namespace zeb {

// One host program: the file to execute and its arguments (argv[0] as typed).
struct HostProgram {
  std::string file;
  std::vector<std::string> arguments;
};

// What a console runs: one program, or a pipeline of programs that run at
// once, each one's output the next one's input.
struct ProgramRun {
  std::vector<HostProgram> programs;
  // The first program's standard input and the last one's standard output;
  // -1 leaves them to the console. Errors always go to the console.
  int input = -1;
  int output = -1;
  // Said on the page's last row while the programs have written nothing to
  // the page, and gone once they do; "" for nothing. A console without a page
  // of its own says nothing.
  std::string note = {};
};

class Console {
 public:
  virtual ~Console() = default;
  // Starts `run` directly (no shell) in the folder `folder` and waits
  // for it. Returns the last program's exit status: 128 + signal for a killed
  // program, 127 when it cannot start. Throws std::system_error when no
  // process can be made.
  virtual int Run(const ProgramRun& run, const ProgramFolder& folder) = 0;
};

// `line` for /bin/sh -c, for those who mean the host shell.
ProgramRun ShellCommand(const std::string& line);

}  // namespace zeb
