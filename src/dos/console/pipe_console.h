#pragma once
// The pipe console: /bin/sh -c LINE in the host folder of the current
// directory, waited for through the PC's idle point for host programs.
#include "dos/console/console.h"
#include "pc/pc.h"

namespace zeb {

class PipeConsole : public Console {
 public:
  explicit PipeConsole(Pc& pc) : pc_(pc) {}

  // When the platform lets programs use the terminal they inherit it (and get
  // the terminal's foreground); otherwise their input is empty and their
  // output appears on the page. A PowerOff (or any exception) while waiting
  // kills the program's process group.
  int Run(const std::string& line, const ProgramFolder& folder) override;

 private:
  Pc& pc_;
};

}  // namespace zeb
