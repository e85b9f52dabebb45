// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Questions the screens ask of the group file and of a program file. Group 1
// is fixed, so the group queries look at records 2..15 only.
#include <optional>

#include "menu/data/record_file.h"

namespace zeb {

inline constexpr int kFirstUserGroup = 2;

// The lowest group record marked free ("0"), if any.
std::optional<int> LowestFreeGroup(RecordFile& groupFile);
bool AnyGroupFree(RecordFile& groupFile);
bool AnyGroupInUse(RecordFile& groupFile);

// The lowest program line not in use, if any.
std::optional<int> LowestFreeLine(RecordFile& programFile);
bool AnyLineInUse(RecordFile& programFile);

}  // namespace zeb
