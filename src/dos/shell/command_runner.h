// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a program sees of the command interpreter: it carries out command
// lines, as a DOS program would through COMMAND /C, and takes a note of what
// the next program it runs is.
#include <string_view>

#include "dos/history/program_label.h"

namespace zeb {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs one line; "" runs the interactive prompt until EXIT.
  virtual void RunCommand(std::string_view line) = 0;
  // The label of the next host program run before a built-in program starts
  // or a prompt line is read. A runner that keeps no history ignores it.
  virtual void LabelNextProgram(ProgramLabel /*label*/) {}
};

}  // namespace zeb
