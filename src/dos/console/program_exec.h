// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The exec of a console's child: prepared before fork (the child may only
// make async-signal-safe calls), then the program replaces the child, or for
// a pipeline the child starts every program in its own process group and
// session, waits for them all and ends as the last one did.
#include <string>
#include <vector>

#include "dos/console/console.h"

namespace zeb {

class ProgramExec {
 public:
  explicit ProgramExec(const ProgramRun& run);
  ProgramExec(const ProgramExec&) = delete;
  ProgramExec& operator=(const ProgramExec&) = delete;

  // In the child after fork, its standard streams set up: takes the run's own
  // input and output and executes. Never returns. When a single program
  // cannot be executed, its errno is written to `failure` (if not -1).
  [[noreturn]] void Exec(char* const envp[], int failure = -1) const;

 private:
  struct Program {
    std::string file;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
  };
  [[noreturn]] void Supervise(char* const envp[]) const;

  std::vector<Program> programs_;
  int input_ = -1;
  int output_ = -1;
};

}  // namespace zeb
