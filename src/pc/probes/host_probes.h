// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The probes answered from the host the PC runs on. There is no PC firmware
// to ask, so each probe derives a truthful answer from the host where it can
// and gives a fixed one where it cannot:
// - processor and coprocessor: 4 and 4 (an 80486 with its built-in
//   coprocessor) on x86 hosts, which pass every generation test; -1 and -1
//   ("Unknow") on any other architecture, which is none of those processors;
// - video adapter: 3, VGA;
// - diskettes: from the host's block devices fd0 and fd1, else no drive; the
//   status test only reads;
// - C: and D: exist when mapped; their sizes are those of the host file system
//   that holds the drive's folder, in 64 bits;
// - 640 KB conventional memory; extended memory from the host's available
//   memory; no expanded memory;
// - ports from the host's serial and parallel devices; DOS 6.22.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "pc/probes/host_info.h"
#include "pc/probes/probes.h"

namespace zeb {

// The DOS version the host probes report.
inline constexpr int kHostDosMajor = 6;
inline constexpr int kHostDosMinor = 22;

// The host folder behind a hard disk letter ('C', 'D'); none when unmapped.
using DiskFolder = std::function<std::optional<std::filesystem::path>(char drive)>;

class HostProbes : public HardwareProbes {
 public:
  HostProbes(DiskFolder disks, HostInfo& host) : disks_(std::move(disks)), host_(host) {}

  int ProbeCpuType() override;
  int ProbeFpuType() override;
  void ProbeVideoAdapter(int& code) override;
  int ProbeFloppyType(int drive) override;
  int ProbeDriveStatus(int drive) override;
  int ProbeDriveExists(std::string_view letter) override;
  void ProbeDiskSpace(std::string_view letter, std::uint64_t& total, std::uint64_t& free,
                      int& error) override;
  int ProbeBaseMemory() override;
  void ProbeEquipment(int& parallel, int& serial, int& gamePort) override;
  void ProbeDosVersion(int& major, int& minor) override;
  int ProbeEmsPresent() override;
  std::uint32_t ProbeEmsTotalBytes() override;
  std::uint32_t ProbeEmsFreeBytes() override;
  int ProbeXmsPresent() override;
  void ProbeXmsFigures(std::uint16_t& largestFreeKb, std::uint16_t& totalFreeKb) override;

 private:
  bool IsX86() const;
  // 'C' or 'D' when the letter names a mapped hard disk, else 0.
  char MappedDisk(std::string_view letter) const;
  int CountSerialPorts() const;
  int CountParallelPorts() const;

  DiskFolder disks_;
  HostInfo& host_;
};

// The extended-memory figure in KB for a host's available memory in KB:
// unsigned 16 bits, at most 65535.
std::uint16_t XmsKilobytes(std::uint64_t availableKb);
// The available memory in KB that /proc/meminfo text reports (MemAvailable,
// or MemFree on kernels without it); none when it holds neither.
std::optional<std::uint64_t> AvailableKilobytes(std::string_view meminfo);

}  // namespace zeb
