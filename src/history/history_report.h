// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What `zebmenu history` tells: the most used programs and the recent
// launches, drawn from the history file's lines in one pass. Lines that are
// not entries (hand-edited, torn) are counted and left out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dos/history/history_line.h"
#include "history/history_lines.h"

namespace zeb {

struct ReportOptions {
  std::optional<std::string> since;  // ISO date or date and time: launches from then on
  std::size_t top = 10;              // programs and recent launches shown; 0: all
};

// A program: a menu entry by its name, any other by its command line.
struct ProgramUse {
  std::string program;
  bool fromMenu = false;
  std::int64_t runs = 0;
  std::int64_t seconds = 0;
  std::int64_t failures = 0;  // ended with a status other than 0
  std::string lastUse;        // start of the latest run
  bool operator==(const ProgramUse&) const = default;
};

struct HistoryReport {
  std::optional<std::string> since;
  std::int64_t launches = 0;         // entries from `since` on
  std::vector<ProgramUse> programs;  // most runs first, then most time
  std::vector<HistoryEntry> recent;  // latest first
  std::int64_t badLines = 0;
  std::int64_t firstBadLine = 0;  // 1-based, 0 when there is none
};

HistoryReport BuildReport(HistoryLines& lines, const ReportOptions& options);

}  // namespace zeb
