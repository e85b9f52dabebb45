// SPDX-License-Identifier: GPL-2.0-or-later
// The cost of making a maintenance write durable: one program record written
// in place, with its fdatasync (as every maintenance and configuration write
// does) and without (as an install's staged files are written). The file is
// in $ZEB_BENCH_DIR, else in the current folder: a temporary folder is often
// in memory, where a sync costs nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "dos/drives/dos_drives.h"
#include "menu/data/menu_files.h"
#include "menu/data/record_file.h"

namespace zeb {
namespace {

std::filesystem::path BenchFolder() {
  const char* chosen = std::getenv("ZEB_BENCH_DIR");
  std::string pattern =
      (std::filesystem::path(chosen != nullptr ? chosen : ".") / "zebbench-records-XXXXXX")
          .string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void WriteRecords(benchmark::State& state, Durability durability) {
  const std::filesystem::path folder = BenchFolder();
  DosDrives drives;
  drives.Map('C', folder);
  {
    RecordFile file;
    file.Open(drives, "C:\\ZEBMENU1.DAT", kProgramSlot);
    for (int record = 1; record <= kLinesPerGroup; ++record) file.Write(record, "");
  }
  RecordFile file;
  file.Open(drives, "C:\\ZEBMENU1.DAT", kProgramSlot, durability);
  const std::string text(92, 'p');  // a program record's length
  int record = 0;
  for (auto _ : state) {
    file.Write(record % kLinesPerGroup + 1, text);
    ++record;
  }
  file.Close();
  std::filesystem::remove_all(folder);
}

void BM_RecordWriteSynced(benchmark::State& state) {
  WriteRecords(state, Durability::EachWrite);
}
BENCHMARK(BM_RecordWriteSynced)->Unit(benchmark::kMicrosecond);

void BM_RecordWriteUnsynced(benchmark::State& state) {
  WriteRecords(state, Durability::ByCaller);
}
BENCHMARK(BM_RecordWriteUnsynced)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeb
