// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace zeb {

// Both functions set read and written time to the same whole second, one through an open
// descriptor, the other by name within a folder.
void StampWritten(int fd, std::time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  (void)::futimens(fd, times);
}

void StampWrittenAt(int folderFd, const std::string& name, std::time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  (void)::utimensat(folderFd, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace zeb
