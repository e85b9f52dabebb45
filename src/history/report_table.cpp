// SPDX-License-Identifier: GPL-2.0-or-later
// The report as a table for a person at a terminal.
#include <algorithm>
#include <cstdio>

#include "history/report_output.h"

namespace zeb {

namespace {

// Lays the report out as two text tables, programs first and recent launches after, and also picks
// the writer for a requested format. Cells are built as strings and padded to widths that match
// the spacing of the heading literals, so a width and its heading must change together. Program
// and directory texts go through PrintableText on their way out.
constexpr std::size_t kDirectoryWidth = 24;

std::string Readable(std::string_view isoTime) {
  std::string text(isoTime);
  // A date alone, such as 2024-05-01, has 10 characters and stays as it is; 2024-05-01T09:30 gets
  // a space at index 10.
  if (text.size() > 10 && text[10] == 'T') text[10] = ' ';
  return text;
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// The width is a minimum: a longer text is kept and pushes the row right, up to the 63 characters
// that fit in the cell.
std::string Right(const std::string& text, int width) {
  char cell[64];
  std::snprintf(cell, sizeof cell, "%*s", width, text.c_str());
  return cell;
}

std::string ExitText(const HistoryEntry& entry) {
  // Checked first, so a started program shows this word whatever its status holds.
  if (entry.kind == RunKind::Started) return "start";
  return entry.status ? std::to_string(*entry.status) : "-";
}

std::string MenuPlace(const HistoryEntry& entry) {
  return entry.label ? std::to_string(entry.label->group) + "/" + std::to_string(entry.label->line)
                     : "";
}

std::string ProgramOf(const HistoryEntry& entry) {
  return PrintableText(entry.label ? entry.label->name : entry.command);
}

void WritePrograms(const HistoryReport& report, std::ostream& out) {
  out << "Most used programs";
  if (report.since) out << " since " << PrintableText(Readable(*report.since));
  out << " (" << report.launches << (report.launches == 1 ? " launch" : " launches") << ")\n";
  // The heading with its launch count is printed even when no program follows.
  if (report.programs.empty()) return;
  out << "  Runs       Time  Failures  Last use             Program\n";
  for (const ProgramUse& use : report.programs) {
    out << Right(std::to_string(use.runs), 6) << Right(ClockDuration(use.seconds), 11)
        << Right(std::to_string(use.failures), 10) << "  " << Readable(use.lastUse) << "  "
        << PrintableText(use.program) << "\n";
  }
}

void WriteRecent(const HistoryReport& report, std::ostream& out) {
  if (report.recent.empty()) return;
  std::size_t directoryWidth = std::string_view("Directory").size();
  for (const HistoryEntry& entry : report.recent) {
    // The column is as wide as the longest directory, within 9 and 24: 12 bytes give 12, 40 give
    // 24. Longer names are not cut.
    directoryWidth = std::max(directoryWidth, std::min(entry.directory.size(), kDirectoryWidth));
  }
  out << "\nRecent launches\n"
      << "Start                     Time  Exit  Menu   " << Padded("Directory", directoryWidth)
      << "  Program\n";
  for (const HistoryEntry& entry : report.recent) {
    out << Readable(entry.start) << Right(ClockDuration(entry.seconds), 11)
        << Right(ExitText(entry), 6) << "  " << Padded(MenuPlace(entry), 5) << "  "
        << Padded(PrintableText(entry.directory), directoryWidth) << "  " << ProgramOf(entry)
        << "\n";
  }
}

}  // namespace

void WriteTable(const HistoryReport& report, std::ostream& out) {
  WritePrograms(report, out);
  WriteRecent(report, out);
}

void WriteReport(const HistoryReport& report, ReportFormat format, std::ostream& out) {
  switch (format) {
    case ReportFormat::Table:
      WriteTable(report, out);
      break;
    case ReportFormat::Json:
      WriteJson(report, out);
      break;
    case ReportFormat::Csv:
      WriteCsv(report, out);
      break;
  }
}

}  // namespace zeb
