// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/program_folder.h"

#include <fcntl.h>
#include <unistd.h>

namespace zeb {

// Holds a folder by a path-only descriptor that the child enters after fork; a failed open's -1 is
// refused there.
ProgramFolder::ProgramFolder(const std::filesystem::path& folder)
    : fd_(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

bool EnterProgramFolder(int folder) {
  return folder >= 0 && ::fchdir(folder) == 0;
}

}  // namespace zeb
