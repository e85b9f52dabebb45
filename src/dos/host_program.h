#pragma once
// Running a program line on the host: /bin/sh -c LINE in the host folder of
// the current directory, waited for while the platform keeps its window alive.
#include <filesystem>
#include <string>

#include "pc/pc.h"

namespace zeb {

// Runs `line` and waits for it. When the platform lets programs use the
// terminal they inherit it (and get the terminal's foreground); otherwise their
// input is empty and their output appears on the page. Returns the exit
// status (128 + signal for a killed program, 127 when the shell cannot start).
// A PowerOff (or any exception) while waiting kills the program's process group.
int RunHostProgram(Pc& pc, const std::string& line, const std::filesystem::path& folder);

}  // namespace zeb
