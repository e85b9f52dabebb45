// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/probes/fixed_probes.h"

namespace zeb {
namespace {

// Stands for a missing drive, so Disk can return a pointer that is never null and its callers need
// no null test.
constexpr DiskAnswer kNoDisk{};

}  // namespace

// Drive numbers beyond B: have no drive and reject the status test.
int FixedProbes::ProbeFloppyType(int drive) {
  // Only the low byte counts, so 0x100 means drive 0 and -1 becomes 255. The result cannot be
  // negative, which keeps the array index in range.
  const int number = drive & 0xFF;
  return number <= 1 ? answers_.floppyType[static_cast<std::size_t>(number)] : probe::kNoDiskette;
}

int FixedProbes::ProbeDriveStatus(int drive) {
  const int number = drive & 0xFF;
  return number <= 1 ? answers_.driveStatus[static_cast<std::size_t>(number)]
                     : probe::kStatusBadCommand;
}

// Only the first character decides, so "c", "C:" and a longer path starting with C all give diskC.
// The pointer refers into answers_ and lasts as long as this object.
const DiskAnswer* FixedProbes::Disk(std::string_view letter) const {
  if (letter.empty()) return &kNoDisk;
  switch (letter.front()) {
    case 'c':
    case 'C':
      return &answers_.diskC;
    case 'd':
    case 'D':
      return &answers_.diskD;
    default:
      return &kNoDisk;
  }
}

int FixedProbes::ProbeDriveExists(std::string_view letter) {
  return Disk(letter)->exists ? probe::kYes : probe::kNo;
}

void FixedProbes::ProbeDiskSpace(std::string_view letter, std::uint64_t& total, std::uint64_t& free,
                                 int& error) {
  const DiskAnswer* disk = Disk(letter);
  // For a missing drive total and free keep the caller's values, so error must be checked before
  // they are used.
  if (!disk->exists) {
    error = -1;
    return;
  }
  total = disk->totalBytes;
  free = disk->freeBytes;
  error = 0;
}

void FixedProbes::ProbeEquipment(int& parallel, int& serial, int& gamePort) {
  parallel = answers_.parallelPorts;
  serial = answers_.serialPorts;
  gamePort = answers_.gamePort;
}

void FixedProbes::ProbeDosVersion(int& major, int& minor) {
  major = answers_.dosMajor;
  minor = answers_.dosMinor;
}

void FixedProbes::ProbeXmsFigures(std::uint16_t& largestFreeKb, std::uint16_t& totalFreeKb) {
  largestFreeKb = answers_.xmsLargestFreeKb;
  totalFreeKb = answers_.xmsTotalFreeKb;
}

}  // namespace zeb
