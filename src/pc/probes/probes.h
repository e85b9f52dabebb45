// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The hardware probes: processor, coprocessor, video, diskettes, disks,
// memory, ports and DOS version. Yes/no answers are -1 yes, 0 no.
#include <cstdint>
#include <string_view>

namespace zeb {

class HardwareProbes {
 public:
  virtual ~HardwareProbes() = default;

  virtual int ProbeCpuType() = 0;                 // 0..4
  virtual int ProbeFpuType() = 0;                 // 0..4
  virtual void ProbeVideoAdapter(int& code) = 0;  // -1, 0..3, 80h+
  virtual int ProbeFloppyType(int drive) = 0;     // 0 A:, 1 B:
  virtual int ProbeDriveStatus(int drive) = 0;    // 00h, 01h, 02h, 03h, 80h, ...
  virtual int ProbeDriveExists(std::string_view letter) = 0;
  // error 0, or -1 for an invalid drive (sizes then left as they were).
  virtual void ProbeDiskSpace(std::string_view letter, std::uint64_t& total, std::uint64_t& free,
                              int& error) = 0;
  virtual int ProbeBaseMemory() = 0;  // KB
  virtual void ProbeEquipment(int& parallel, int& serial, int& gamePort) = 0;
  virtual void ProbeDosVersion(int& major, int& minor) = 0;
  virtual int ProbeEmsPresent() = 0;
  virtual std::uint32_t ProbeEmsTotalBytes() = 0;
  virtual std::uint32_t ProbeEmsFreeBytes() = 0;
  virtual int ProbeXmsPresent() = 0;
  // The two figures of the extended-memory line, in KB: largest free block, total free.
  virtual void ProbeXmsFigures(std::uint16_t& largestFreeKb, std::uint16_t& totalFreeKb) = 0;
};

// Answer codes shared by the probes.
namespace probe {
inline constexpr int kYes = -1;
inline constexpr int kNo = 0;
inline constexpr int kCpu80486 = 4;
inline constexpr int kVideoVga = 3;
inline constexpr int kNoDiskette = 0;
// Drive status codes of the disk firmware.
inline constexpr int kStatusReady = 0x00;
inline constexpr int kStatusBadCommand = 0x01;
inline constexpr int kStatusNoFormat = 0x02;
inline constexpr int kStatusWriteProtected = 0x03;
inline constexpr int kStatusNoDisk = 0x80;
}  // namespace probe

// The free conventional memory the PC reports while the menu runs (for
// Pc::SetFreeMemory): DOS high, a few drivers and the menu itself below
// 640 KB leave 600 KB.
inline constexpr std::uint32_t kFreeMemoryBytes = 600u * 1024u;

}  // namespace zeb
