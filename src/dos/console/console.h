#pragma once
// Where host programs run: a console connects a program's input and output to
// the PC. The pipe console is one; others (a terminal on the text page) plug
// in here without the interpreter knowing.
#include <string>

#include "dos/console/program_folder.h"

namespace zeb {

class Console {
 public:
  virtual ~Console() = default;
  // Runs `line` through /bin/sh in the host folder `folder` and waits for it.
  // Returns the exit status: 128 + signal for a killed program, 127 when the
  // shell cannot start. Throws std::system_error when no process can be made.
  virtual int Run(const std::string& line, const ProgramFolder& folder) = 0;
};

}  // namespace zeb
