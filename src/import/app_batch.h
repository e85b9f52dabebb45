// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The batch files of imported applications in C:\ZEB\APPS: one per
// application, named in 8.3, holding the desktop id it came from. A batch file
// started from a batch file does not return to it, so each one ends by going
// back to the menu as the launch lines do.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "import/application.h"

namespace zeb {

inline constexpr std::string_view kAppsDirectory = "C:\\ZEB\\APPS";
// As the directory field of a program line holds it.
inline constexpr std::string_view kAppsDirectoryField = kAppsDirectory.substr(3);

// A name of at most 8 characters for the program's batch file, in capitals,
// not among `taken` (upper-case names without ".BAT") nor a word the command
// interpreter carries out itself.
std::string BatchName(std::string_view program, const std::set<std::string>& taken);

// The file's lines, each ended by CR LF.
std::string BatchContent(const Application& app);

// The desktop id recorded in a batch file's content, if any.
std::optional<std::string> RecordedId(std::string_view content);

// The id as the batch file records it: bytes outside printable ASCII, and
// "%", written as %XX.
std::string EncodedId(std::string_view id);

}  // namespace zeb
