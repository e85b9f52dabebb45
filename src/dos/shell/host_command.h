// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A host program line as the interpreter starts it, without a shell: its
// words as the C runtimes of DOS programs split them, and the program file
// its first word names, so the prompt can answer "Bad command or file name"
// as DOS did.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// Split at blanks; double quotes group blanks into a word and are not part of
// it ("a b"c -> a bc); before a quote, \" is a quote and \\ a backslash, as
// the C runtime reads them. Nothing else is special: ; & $ ` reach the program.
std::vector<std::string> HostArguments(std::string_view line);

// The executable `word` names: a path (relative to `folder`) when it holds a
// slash, else the first match on the host's PATH.
std::optional<std::filesystem::path> FindHostProgram(std::string_view word,
                                                     const std::filesystem::path& folder);

// The user's home folder on the host: $HOME when it is an absolute path, else
// the password database's; none when neither names one.
std::optional<std::filesystem::path> HostHomeFolder();

}  // namespace zeb
