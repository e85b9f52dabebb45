// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/folder_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/drives/file_descriptor.h"
#include "dos/shell/file_bytes.h"

namespace zeb {

namespace {

// Far deeper than DOS's paths reach; deeper folders stay.
constexpr int kDeepest = 256;

// The names in an open folder, "." and ".." left out.
std::vector<std::string> NamesIn(int folder, const std::string& what) {
  const int copy = ::dup(folder);
  if (copy < 0) ThrowLastError(what);
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    ThrowLastError(what);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

void Remove(int parent, const std::string& name, int depth) {
  struct stat info {};
  if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) ThrowLastError(name);
  if (!S_ISDIR(info.st_mode)) {
    if (::unlinkat(parent, name.c_str(), 0) != 0) ThrowLastError(name);
    return;
  }
  if (depth == kDeepest) throw DosError(err::kPathFileAccessError, name);
  {
    // O_NOFOLLOW: a link swapped in for the folder meanwhile is not entered.
    const FileDescriptor folder(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.valid()) ThrowLastError(name);
    for (const std::string& inner : NamesIn(folder.get(), name)) {
      Remove(folder.get(), inner, depth + 1);
    }
  }
  if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0) ThrowLastError(name);
}

}  // namespace

void RemoveTree(int parent, const std::string& name) {
  Remove(parent, name, 0);
}

}  // namespace zeb
