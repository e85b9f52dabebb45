// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opening host files beneath a drive folder in one step: no name, "..", or
// symbolic link on the way ever leads out of the folder, even when the entries
// change while the open runs.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dos/drives/file_descriptor.h"

namespace zeb {

// How the resolution is done: by the kernel (openat2 with RESOLVE_BENEATH,
// falling back to the walk where the kernel lacks it or refuses an absolute
// link), or by the walk alone (openat with O_NOFOLLOW, one name at a time).
enum class Resolver { Kernel, Walk };

// A drive folder held open for the length of one operation.
struct DriveRoot {
  FileDescriptor fd;
  // The folder's absolute names (as mapped and canonical): absolute links that
  // start with one of them stay inside the drive.
  std::vector<std::filesystem::path> names;
};

// Opens the folder itself; an invalid descriptor (errno set) when it cannot.
DriveRoot OpenDriveRoot(const std::filesystem::path& folder);

struct Opened {
  FileDescriptor fd;
  int error = 0;  // errno when `fd` is invalid; EXDEV for a way out of the drive
};

// Opens `names` (host names, no "." or ".." among them; empty: the root) with
// open(2) `flags` and `mode`. Symbolic links are followed as long as they stay
// inside the root.
Opened OpenBeneath(const DriveRoot& root, const std::vector<std::string>& names, int flags,
                   mode_t mode = 0, Resolver resolver = Resolver::Kernel);

}  // namespace zeb

namespace zeb {

// The names in a folder held open (without "." and ".."); nothing (errno set)
// when it cannot be read.
std::optional<std::vector<std::string>> FolderNames(int folder);

}  // namespace zeb
