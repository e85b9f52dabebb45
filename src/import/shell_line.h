#pragma once
// Arguments written as one line for /bin/sh, which runs every program of the
// emulated PC: each argument reaches the program as it is, whatever it holds.
#include <string>
#include <vector>

namespace zeb {

// The first argument is put in double quotes unless it is an absolute path,
// so that the command interpreter never takes the line for one of its own
// commands, a drive change or a batch file of the current directory. The
// others are left bare when they hold only characters the shell does not
// read, and are put in single quotes otherwise.
std::string ShellLine(const std::vector<std::string>& arguments);

}  // namespace zeb
