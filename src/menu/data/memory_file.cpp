// SPDX-License-Identifier: GPL-2.0-or-later
#include "menu/data/memory_file.h"

#include "menu/data/entries.h"
#include "menu/data/record_file.h"

namespace zeb {

namespace {
constexpr int kGroupRecord = 1;

// The file lives beside the menu's other files, not in whatever directory is
// current: a drive changed at the "DOS Shell" prompt stays changed, and the
// group written there would never be read back at the next start-up.
RecordFile OpenMemoryFile(DosDrives& drives) {
  RecordFile file;
  file.Open(drives, InInstallDirectory(kMemoryFileName), kMemorySlot);
  return file;
}
}  // namespace

std::int16_t ReadRememberedGroup(DosDrives& drives) {
  RecordFile file = OpenMemoryFile(drives);
  const std::string text = file.Read(kGroupRecord);
  file.Close();
  return RoundToInt16(NumericValue(text));
}

void WriteRememberedGroup(DosDrives& drives, std::int16_t group) {
  RecordFile file = OpenMemoryFile(drives);
  file.Write(kGroupRecord, NumberText(group));
  file.Close();
}

}  // namespace zeb
