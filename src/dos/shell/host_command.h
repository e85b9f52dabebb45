#pragma once
// Whether the host shell has the program a command line starts with, so the
// prompt can answer "Bad command or file name" as DOS did instead of passing
// on the shell's own message.
#include <filesystem>
#include <string_view>

namespace zeb {

// True for a shell builtin or keyword, a program on the host's PATH, a path to
// an executable file (relative to `folder`), and for any line the shell must
// read itself first (a leading assignment, quote, substitution or group).
bool HostHasCommand(std::string_view line, const std::filesystem::path& folder);

}  // namespace zeb
