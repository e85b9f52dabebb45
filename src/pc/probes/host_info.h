// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the host probes read of the machine the PC runs on: its architecture,
// small system files, device folders, diskette devices and file-system sizes.
// An interface, so that tests can give the probes a host of their own.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zeb {

struct FileSystemSpace {
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;  // available to an ordinary user
};

// How a read of a device's first sector ended.
enum class SectorRead {
  Read,         // the sector was read
  NoDevice,     // the device node is missing or has no driver behind it
  NoMedium,     // the drive holds no diskette
  MediumError,  // the diskette could not be read (unformatted, damaged)
  NoAccess,     // the host does not let us open it
};

struct SectorReadResult {
  SectorRead outcome = SectorRead::NoDevice;
  bool readOnly = false;  // the device refuses writes (write-protected)
};

class HostInfo {
 public:
  virtual ~HostInfo() = default;

  // The machine name uname reports: "x86_64", "i686", "aarch64", ...
  virtual std::string Machine() = 0;
  // A small text file such as a sysfs attribute; none when it cannot be read.
  virtual std::optional<std::string> ReadText(const std::filesystem::path& path) = 0;
  // The names in a folder; empty when there is no such folder.
  virtual std::vector<std::string> Names(const std::filesystem::path& folder) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Reads the first sector of a block device opened read-only; never writes.
  virtual SectorReadResult ReadFirstSector(const std::filesystem::path& device) = 0;
  // Size and free space of the file system that holds `path`.
  virtual std::optional<FileSystemSpace> Space(const std::filesystem::path& path) = 0;
};

// The real host, through uname, the file system, statvfs and read-only opens.
class SystemHostInfo : public HostInfo {
 public:
  std::string Machine() override;
  std::optional<std::string> ReadText(const std::filesystem::path& path) override;
  std::vector<std::string> Names(const std::filesystem::path& folder) override;
  bool Exists(const std::filesystem::path& path) override;
  SectorReadResult ReadFirstSector(const std::filesystem::path& device) override;
  std::optional<FileSystemSpace> Space(const std::filesystem::path& path) override;
};

}  // namespace zeb
