// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The folder a host program starts in, held open: the child enters it through
// the descriptor (fchdir), so a name swapped for a link after the folder was
// opened beneath its drive cannot make the program start elsewhere.
#include <filesystem>

#include "dos/drives/file_descriptor.h"

namespace zeb {

class ProgramFolder {
 public:
  // A folder already opened beneath its drive (O_PATH | O_DIRECTORY).
  explicit ProgramFolder(FileDescriptor folder) : fd_(std::move(folder)) {}
  // A host folder by its path, for programs run outside any drive (and the
  // tests); one that cannot be opened makes the shell fail to start.
  ProgramFolder(const std::filesystem::path& folder);  // NOLINT: a path is a folder

  // The descriptor the child enters; -1 when none could be opened.
  int Fd() const { return fd_.get(); }

 private:
  FileDescriptor fd_;
};

// In the child between fork and exec (async-signal-safe): true once it is in
// the folder.
bool EnterProgramFolder(int folder);

}  // namespace zeb
