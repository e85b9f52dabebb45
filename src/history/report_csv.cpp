// SPDX-License-Identifier: GPL-2.0-or-later
// The report as CSV: the programs, a blank line, the recent launches.
#include "history/report_output.h"

namespace zeb {

namespace {

// Writes a report as two CSV tables on one stream, each under its own header row: the program
// tallies, then the recent launches as history lines. Texts are made valid UTF-8 before the CSV
// formatting sees them.
constexpr std::string_view kProgramsHeader = "program,menu,runs,seconds,failures,last_use";

std::string Field(std::string_view text) {
  return CsvField(ValidUtf8(text));
}

}  // namespace

void WriteCsv(const HistoryReport& report, std::ostream& out) {
  out << kProgramsHeader << "\n";
  for (const ProgramUse& use : report.programs) {
    out << Field(use.program) << ',' << (use.fromMenu ? "yes" : "no") << ',' << use.runs << ','
        << use.seconds << ',' << use.failures << ',' << use.lastUse << "\n";
  }
  out << "\n" << kHistoryHeader << "\n";
  for (const HistoryEntry& entry : report.recent) {
    // The report is const, so the repair works on a copy; an entry without a label keeps none.
    HistoryEntry valid = entry;
    valid.directory = ValidUtf8(entry.directory);
    valid.command = ValidUtf8(entry.command);
    if (valid.label) valid.label->name = ValidUtf8(valid.label->name);
    out << FormatHistoryLine(valid);
  }
}

}  // namespace zeb
