// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The launch history on drive C: beside the installation, C:\ZEB\HISTORY.CSV.
// Each entry is one write of one line to the file opened for appending, so two
// PCs on the same drive never mix their lines; a line torn by a power cut is
// closed off before the next one, and readers drop it.
#include <ostream>
#include <string>
#include <string_view>

#include "dos/drives/dos_drives.h"
#include "dos/history/program_history.h"

namespace zeb {

inline constexpr std::string_view kHistoryFilePath = "C:\\ZEB\\HISTORY.CSV";

class HistoryFile : public ProgramHistory {
 public:
  // The first failure to write is reported on `errors`; every later entry is
  // tried again, reported or not.
  HistoryFile(const DosDrives& drives, std::ostream& errors) : drives_(drives), errors_(errors) {}

  // A PC without C:\ZEB keeps no history; the folder is never made here.
  void Add(const HistoryEntry& entry) noexcept override;

 private:
  void Report(const std::string& what) noexcept;

  const DosDrives& drives_;
  std::ostream& errors_;
  bool reported_ = false;
};

}  // namespace zeb
