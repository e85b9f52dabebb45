// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Arguments written as one line of a batch file, which the command
// interpreter splits again into exactly these arguments for the program it
// starts without a shell: each argument reaches the program as it is.
#include <string>
#include <vector>

namespace zeb {

// Arguments holding a blank, a double quote or one of | < > go in double
// quotes, DOS's way (a quote inside as \", the backslashes before it
// doubled); a percent sign is doubled, as the batch file expands it. The
// first argument is quoted unless it is an absolute path, so that the
// interpreter never takes the line for one of its own commands, a drive
// change or a batch file of the current directory.
std::string ProgramLine(const std::vector<std::string>& arguments);

}  // namespace zeb
