// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// DOS wildcards: "*" and "?" in the name and the extension of a file name,
// matched apart and ignoring case ("*.*" is every name, "*" only names
// without an extension), and a DOS path split into its folder and last name.
#include <string>
#include <string_view>

#include "dos/drives/dos_drives.h"

namespace zeb {

bool HasWildcards(std::string_view name);
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The name `name` takes under a wildcard target ("*.BAK" turns "A.TXT" into
// "A.BAK"): "*" takes the rest of that part of `name`, "?" its character there.
std::string RenamedByPattern(std::string_view pattern, std::string_view name);

struct FolderAndName {
  std::string folder;  // "C:\SUB", "D:", "\" or "" (the current directory)
  std::string name;    // the last name, maybe with wildcards; "" when the path ends in "\"
};
FolderAndName SplitLastName(std::string_view dosPath);

// `folder` joined with `name` as DOS writes it ("" + "A" = "A", "C:\" + "A" = "C:\A").
std::string JoinDosPath(std::string_view folder, std::string_view name);

// The absolute DOS path of `dosPath` ("SUB\A.BAT" in C:\X is
// "C:\X\SUB\A.BAT"), without resolving it.
std::string AbsoluteDosPath(const DosDrives& drives, std::string_view dosPath);

}  // namespace zeb
