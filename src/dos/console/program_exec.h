// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The exec of a console's child: prepared before fork (the child may only
// make async-signal-safe calls), then the program replaces the child, or for
// a pipeline the child starts every program in its own process group and
// session, waits for them all and ends as the last one did. On a terminal the
// child stays as the session's leader, as a shell would.
#include <sys/types.h>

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
  // In the child after fork, the leader of a session whose controlling
  // terminal is on its standard streams: the programs run in a process group
  // of their own, the terminal's foreground, and the child waits until that
  // whole group has ended (its orphans come to the child as their
  // subreaper), continues the group when it is stopped, and ends with the
  // last program's status. Never returns.
  [[noreturn]] void ExecOnTerminal(char* const envp[]) const;

 private:
  struct Program {
    std::string file;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
  };
  [[noreturn]] void Supervise(char* const envp[]) const;
  // Forks the programs, wired by pipes, into process group `group` (0: a
  // new one); returns the last one's pid.
  pid_t StartAll(char* const envp[], pid_t& group, int terminal) const;

  std::vector<Program> programs_;
  int input_ = -1;
  int output_ = -1;
};

}  // namespace zeb
