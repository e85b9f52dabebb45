// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Probes that give one fixed, documented set of answers whatever the host, so
// that the hardware screen shows the same on every machine (`--fixed-probes`).
// The standard set describes a 1995 desktop PC:
// - an 80486 with its built-in coprocessor (4, 4) and a VGA (3);
// - one parallel and two serial ports, no game port;
// - A: a 3.5" 1.44 MB drive (4) with a readable, writable diskette (00h);
//   B: no drive (0), whose status test answers "bad command" (01h);
// - C: a 528 MB hard disk, 527,958,016 bytes with 123,456,512 free; no D:;
// - 640 KB conventional memory; extended memory with 15,360 KB in a largest
//   free block of 14,336 KB; no expanded memory;
// - DOS 6.22.
#include <array>
#include <cstdint>
#include <string_view>

#include "pc/probes/probes.h"

namespace zeb {

struct DiskAnswer {
  bool exists = false;
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;
};

struct ProbeAnswers {
  int cpu = 4;
  int fpu = 4;
  int video = 3;
  std::array<int, 2> floppyType{4, 0};         // A:, B:
  std::array<int, 2> driveStatus{0x00, 0x01};  // A:, B:
  DiskAnswer diskC{true, 527'958'016, 123'456'512};
  DiskAnswer diskD{};
  int baseMemoryKb = 640;
  int parallelPorts = 1;
  int serialPorts = 2;
  int gamePort = 0;
  int dosMajor = 6;
  int dosMinor = 22;
  int emsPresent = 0;
  std::uint32_t emsTotalBytes = 0;
  std::uint32_t emsFreeBytes = 0;
  int xmsPresent = -1;
  std::uint16_t xmsLargestFreeKb = 14'336;
  std::uint16_t xmsTotalFreeKb = 15'360;
};

class FixedProbes : public HardwareProbes {
 public:
  // The standard set above; tests may pass a set of their own.
  explicit FixedProbes(ProbeAnswers answers = {}) : answers_(answers) {}

  int ProbeCpuType() override { return answers_.cpu; }
  int ProbeFpuType() override { return answers_.fpu; }
  void ProbeVideoAdapter(int& code) override { code = answers_.video; }
  int ProbeFloppyType(int drive) override;
  int ProbeDriveStatus(int drive) override;
  int ProbeDriveExists(std::string_view letter) override;
  void ProbeDiskSpace(std::string_view letter, std::uint64_t& total, std::uint64_t& free,
                      int& error) override;
  int ProbeBaseMemory() override { return answers_.baseMemoryKb; }
  void ProbeEquipment(int& parallel, int& serial, int& gamePort) override;
  void ProbeDosVersion(int& major, int& minor) override;
  int ProbeEmsPresent() override { return answers_.emsPresent; }
  std::uint32_t ProbeEmsTotalBytes() override { return answers_.emsTotalBytes; }
  std::uint32_t ProbeEmsFreeBytes() override { return answers_.emsFreeBytes; }
  int ProbeXmsPresent() override { return answers_.xmsPresent; }
  void ProbeXmsFigures(std::uint16_t& largestFreeKb, std::uint16_t& totalFreeKb) override;

 private:
  // The answer for C: or D: (either case); none for other letters.
  const DiskAnswer* Disk(std::string_view letter) const;

  ProbeAnswers answers_;
};

}  // namespace zeb
