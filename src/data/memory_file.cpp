/*
 * Keeps one number as text in record 1 of a small file: reading parses and rounds that record,
 * writing replaces it, and each call opens and closes the file itself.
 */
#include "data/memory_file.h"

#include "data/entries.h"
#include "data/record_file.h"

namespace zeb {

namespace {
constexpr int kGroupRecord = 1;
}  // namespace

std::int16_t ReadRememberedGroup(DosDrives& drives) {
  RecordFile file;
  file.Open(drives, kMemoryFileName, kMemorySlot);
  const std::string text = file.Read(kGroupRecord);
  file.Close();
  return RoundToInt16(NumericValue(text));
}

void WriteRememberedGroup(DosDrives& drives, std::int16_t group) {
  RecordFile file;
  file.Open(drives, kMemoryFileName, kMemorySlot);
  file.Write(kGroupRecord, NumberText(group));
  file.Close();
}

}  // namespace zeb
