// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which desktop entry files an import reads, each with its desktop id: the
// path below its applications folder with "/" turned into "-". An id seen
// once is not taken again, so a user's entry hides a system one.
#include <filesystem>
#include <string>
#include <vector>

namespace zeb {

struct DesktopFile {
  std::string id;
  std::filesystem::path path;
  std::filesystem::path hiddenBy;  // empty, or the file that took this id first
};

// Files and folders named on the command line; a file's id is its name.
// Throws std::invalid_argument for a name that is neither.
std::vector<DesktopFile> NamedDesktopFiles(const std::vector<std::string>& sources);
// $XDG_DATA_HOME/applications, then each $XDG_DATA_DIRS/applications; a
// missing folder holds nothing.
std::vector<DesktopFile> InstalledDesktopFiles(const std::string& dataHome,
                                               const std::vector<std::string>& dataDirs);

}  // namespace zeb
