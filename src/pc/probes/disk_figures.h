// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drive sizes as DOS 6.22 reported them: its disk functions counted at most
// 65,535 clusters of 64 sectors of 512 bytes, so no drive was larger than
// 2,147,450,880 bytes and every figure was a whole number of clusters. A host
// drive of terabytes shows as such a drive, so that every figure fits where
// DOS programs print it.
#include <algorithm>
#include <cstdint>

namespace zeb {

inline constexpr std::uint64_t kDosClusterBytes = 64 * 512;
inline constexpr std::uint64_t kDosLargestDriveBytes = kDosClusterBytes * 65535;

constexpr std::uint64_t AsDosSawIt(std::uint64_t bytes) {
  return std::min(bytes, kDosLargestDriveBytes) / kDosClusterBytes * kDosClusterBytes;
}

static_assert(kDosLargestDriveBytes == 2'147'450'880);
static_assert(AsDosSawIt(270'553'174'016) == kDosLargestDriveBytes);
static_assert(AsDosSawIt(kDosClusterBytes * 3 + 100) == kDosClusterBytes * 3);
static_assert(AsDosSawIt(0) == 0);

}  // namespace zeb
