// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The report in its three forms: a table for a person at a terminal, JSON and
// CSV for other tools. Texts from the file are made safe for each form: no
// control characters reach the terminal, JSON and CSV get valid UTF-8.
#include <ostream>
#include <string>
#include <string_view>

#include "history/history_report.h"

namespace zeb {

enum class ReportFormat { Table, Json, Csv };

void WriteReport(const HistoryReport& report, ReportFormat format, std::ostream& out);

void WriteTable(const HistoryReport& report, std::ostream& out);
// One object: "since", "launches", "programs" and "recent".
void WriteJson(const HistoryReport& report, std::ostream& out);
// Two blocks, each with its header row, a blank line between them: the
// programs, then the recent launches in the columns of the history file.
void WriteCsv(const HistoryReport& report, std::ostream& out);

// Helpers shared by the forms.
// `text` as valid UTF-8: a byte that starts no character becomes U+FFFD.
std::string ValidUtf8(std::string_view text);
// For the terminal: valid UTF-8 without C0 or C1 controls (shown as "?").
std::string PrintableText(std::string_view text);
// 5400 -> "1:30:00".
std::string ClockDuration(std::int64_t seconds);

}  // namespace zeb
