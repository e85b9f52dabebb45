// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/history/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "dos/drives/dos_error.h"
#include "dos/drives/file_descriptor.h"

namespace zeb {

namespace {

constexpr mode_t kFileMode = 0644;
constexpr std::string_view kZebFolder = "C:\\ZEB";

// True when the file's last byte is not a line feed: a line was torn there.
// (Two PCs may both see a line another one is writing as torn; the empty line
// that leaves is skipped by readers.)
bool EndsInTornLine(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size == 0) return false;
  char last = '\n';
  return ::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n';
}

constexpr int kAppend = O_RDWR | O_APPEND | O_NOFOLLOW;

struct HistoryDescriptor {
  FileDescriptor fd;
  bool fresh = false;  // just made: the header comes first
};

// The file opened for appending through the drive's confinement, made when
// missing; another PC making it meanwhile is no failure. Throws DosError.
HistoryDescriptor OpenHistory(const DosDrives& drives) {
  if (!drives.IsFile(kHistoryFilePath)) {
    try {
      return {drives.Open(kHistoryFilePath, kAppend | O_CREAT | O_EXCL, kFileMode), true};
    } catch (const DosError&) {
      // Made by another PC since, or it cannot be made: opening it says which.
    }
  }
  return {drives.Open(kHistoryFilePath, kAppend), false};
}

// Appends `line` as one write; a new file begins with the header in the same
// write. Returns 0 or the errno of the failure.
int AppendLine(const HistoryDescriptor& file, const std::string& line) {
  const int fd = file.fd.get();
  std::string bytes;
  if (file.fresh) {
    bytes = std::string(kHistoryHeader) + '\n';
  } else if (EndsInTornLine(fd)) {
    bytes = "\n";
  }
  bytes += line;
  const ssize_t written = ::write(fd, bytes.data(), bytes.size());
  if (written < 0) return errno;
  if (static_cast<std::size_t>(written) != bytes.size()) return ENOSPC;
  if (::fdatasync(fd) != 0 && errno != EINVAL) return errno;
  return 0;
}

}  // namespace

void HistoryFile::Report(const std::string& what) noexcept {
  if (reported_) return;
  reported_ = true;
  errors_ << "zebmenu: cannot write the launch history " << what << "\n";
}

void HistoryFile::Add(const HistoryEntry& entry) noexcept {
  try {
    try {
      drives_.Resolve(kZebFolder, PathUse::Existing);
    } catch (const DosError&) {
      return;  // no installation to keep the history beside
    }
    const int error = AppendLine(OpenHistory(drives_), FormatHistoryLine(entry));
    if (error != 0) Report(std::string(kHistoryFilePath) + ": " + std::strerror(error));
  } catch (const std::exception& error) {
    Report(std::string(kHistoryFilePath) + ": " + error.what());
  }
}

}  // namespace zeb
