// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/menu_queries.h"

#include "menu/data/entries.h"
#include "menu/data/menu_files.h"

namespace zeb {

// Each query reads the open record file slot by slot in ascending order and stops at the first
// match, so the lowest number wins and nothing is cached between calls.
std::optional<int> LowestFreeGroup(RecordFile& groupFile) {
  for (int g = kFirstUserGroup; g <= kGroupCount; ++g) {
    if (GroupEntry{groupFile.Read(g)}.Free()) return g;
  }
  return std::nullopt;
}

bool AnyGroupFree(RecordFile& groupFile) {
  return LowestFreeGroup(groupFile).has_value();
}

bool AnyGroupInUse(RecordFile& groupFile) {
  for (int g = kFirstUserGroup; g <= kGroupCount; ++g) {
    if (GroupEntry{groupFile.Read(g)}.InUse()) return true;
  }
  return false;
}

std::optional<int> LowestFreeLine(RecordFile& programFile) {
  for (int p = 1; p <= kLinesPerGroup; ++p) {
    // A line is free whenever it is not in use, while a group has to be marked free.
    if (!ProgramEntry{programFile.Read(p)}.InUse()) return p;
  }
  return std::nullopt;
}

bool AnyLineInUse(RecordFile& programFile) {
  for (int p = 1; p <= kLinesPerGroup; ++p) {
    if (ProgramEntry{programFile.Read(p)}.InUse()) return true;
  }
  return false;
}

}  // namespace zeb
