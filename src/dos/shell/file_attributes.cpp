// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/file_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "dos/drives/dos_error.h"
#include "dos/shell/file_bytes.h"

namespace zeb {

namespace {

struct stat StatOf(int fd, std::string_view dosPath) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowLastError(std::string(dosPath));
  return info;
}

}  // namespace

DosAttributes AttributesOf(const DosDrives& drives, std::string_view dosPath) {
  // O_PATH: a file the owner may not read still has its attributes.
  const FileDescriptor file = drives.Open(dosPath, O_PATH);
  const struct stat info = StatOf(file.get(), dosPath);
  DosAttributes attributes;
  attributes.folder = S_ISDIR(info.st_mode);
  attributes.readOnly = (info.st_mode & S_IWUSR) == 0;
  attributes.archive = !attributes.folder;
  return attributes;
}

void SetReadOnly(const DosDrives& drives, std::string_view dosPath, ReadOnly readOnly) {
  const FileDescriptor file = drives.Open(dosPath, O_PATH);
  const struct stat info = StatOf(file.get(), dosPath);
  const mode_t mode = readOnly == ReadOnly::Set ? info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                                                : info.st_mode | S_IWUSR;
  // The file as opened beneath the drive, by its descriptor: no path is
  // looked up again, so no link swapped in meanwhile is followed.
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(file.get());
  if (::chmod(byDescriptor.c_str(), mode & 07777) != 0) ThrowLastError(std::string(dosPath));
}

}  // namespace zeb
