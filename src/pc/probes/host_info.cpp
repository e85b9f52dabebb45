// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/probes/host_info.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zeb {
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time, perhaps after the system had given its
  // number to another file.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Maps errno from a failed open to an outcome; an error not listed counts as a medium error.
SectorRead OpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
      return SectorRead::NoDevice;
    case ENXIO:  // the diskette driver refuses an open without a diskette
    case ENOMEDIUM:
      return SectorRead::NoMedium;
    case EACCES:
    case EPERM:
      return SectorRead::NoAccess;
    default:
      return SectorRead::MediumError;
  }
}

}  // namespace

std::string SystemHostInfo::Machine() {
  utsname name{};
  if (::uname(&name) != 0) return "";
  return name.machine;
}

std::optional<std::string> SystemHostInfo::ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Reads to the end instead of asking for a size, since sysfs files do not report their true
  // length. An empty file gives an empty string, not none.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

std::vector<std::string> SystemHostInfo::Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code forms keep a missing or unreadable folder from throwing. If a later step fails,
  // the names gathered so far are returned.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

bool SystemHostInfo::Exists(const std::filesystem::path& path) {
  // With an error code a failed lookup gives false instead of an exception.
  std::error_code error;
  return std::filesystem::exists(path, error);
}

SectorReadResult SystemHostInfo::ReadFirstSector(const std::filesystem::path& device) {
  // Read-only: the test must never be able to change a diskette.
  FileDescriptor fd(::open(device.c_str(), O_RDONLY | O_CLOEXEC));
  // errno is read at once, before another call can change it.
  if (fd.get() < 0) return {OpenFailure(errno), false};
  std::array<char, 512> sector{};
  const ssize_t got = ::pread(fd.get(), sector.data(), sector.size(), 0);
  if (got < 0) return {errno == ENOMEDIUM ? SectorRead::NoMedium : SectorRead::MediumError, false};
  // End of file at offset 0 means a device without content, taken as an empty drive. A short read
  // above zero still counts as read, as the bytes themselves are not used.
  if (got == 0) return {SectorRead::NoMedium, false};
  int readOnly = 0;
  // A device that cannot answer the query is reported as writable.
  if (::ioctl(fd.get(), BLKROGET, &readOnly) != 0) readOnly = 0;
  return {SectorRead::Read, readOnly != 0};
}

std::optional<FileSystemSpace> SystemHostInfo::Space(const std::filesystem::path& path) {
  struct statvfs info {};
  if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
  // statvfs counts blocks in fragments, so f_frsize is the unit and f_bsize only stands in when it
  // is zero. With 4,096-byte fragments, 1,000 blocks make 4,096,000 bytes.
  const std::uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  // Widening before the multiplication keeps large drives from wrapping where the block count is
  // 32 bits. f_bavail leaves out blocks reserved for the superuser.
  return FileSystemSpace{static_cast<std::uint64_t>(info.f_blocks) * unit,
                         static_cast<std::uint64_t>(info.f_bavail) * unit};
}

}  // namespace zeb
