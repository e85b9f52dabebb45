// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// `zebmenu history`: reads C:\ZEB\HISTORY.CSV of the C: drive and writes the
// report, as a table or for other tools.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "history/history_report.h"
#include "history/report_output.h"

namespace zeb {

struct HistoryCommand {
  ReportOptions report;
  ReportFormat format = ReportFormat::Table;
  std::optional<std::string> driveC;  // host folder of C:, else the default
  bool help = false;
};

extern const char* const kHistoryUsage;

// The settings after the word "history"; throws std::invalid_argument.
HistoryCommand ParseHistoryCommand(const std::vector<std::string>& args);
// "1995-01-31", "1995-01-31T09:30" or "1995-01-31 09:30:15" as the full ISO
// time "1995-01-31T09:30:15"; throws std::invalid_argument.
std::string SinceTime(const std::string& text);

// Runs the command; returns its exit status (0, 1 when the file cannot be
// read, 2 for bad settings). Lines skipped are counted on `errors`.
int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out,
                      std::ostream& errors);

}  // namespace zeb
