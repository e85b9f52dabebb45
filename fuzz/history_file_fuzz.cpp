// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as the launch history file: the reader never fails, the file
// and in-memory line sources agree, every entry it takes survives being
// written again, the counts add up, and each form of the report is safe for
// where it goes (valid UTF-8, no control characters on the terminal).
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "dos/history/history_line.h"
#include "fuzz_check.h"
#include "history/history_lines.h"
#include "history/history_report.h"
#include "history/report_output.h"
#include "scratch_folder.h"

namespace {

using namespace zeb;

void CheckLinesAndRoundTrip(std::string_view content, const std::filesystem::path& path) {
  HistoryTextLines memory(content);
  HistoryFileLines file(path);
  while (const std::optional<HistoryTextLine> line = memory.Next()) {
    const std::optional<HistoryTextLine> same = file.Next();
    CHECK(same && same->text == line->text && same->ended == line->ended);
    CHECK(line->text.find('\n') == std::string_view::npos);
    const std::optional<HistoryEntry> entry = ParseHistoryLine(line->text);
    if (!entry) continue;
    const std::string written = FormatHistoryLine(*entry);
    CHECK(written.find('\n') == written.size() - 1);
    CHECK(ParseHistoryLine(std::string_view(written).substr(0, written.size() - 1)) == *entry);
  }
  CHECK(!file.Next());
}

void CheckReport(std::string_view content, const ReportOptions& options) {
  HistoryTextLines lines(content);
  const HistoryReport report = BuildReport(lines, options);
  std::int64_t runs = 0;
  for (const ProgramUse& use : report.programs) {
    CHECK(use.runs > 0 && use.failures <= use.runs && use.seconds >= 0);
    runs += use.runs;
  }
  if (options.top == 0) {
    CHECK(runs == report.launches);
    CHECK(static_cast<std::int64_t>(report.recent.size()) == report.launches);
  } else {
    CHECK(report.programs.size() <= options.top && report.recent.size() <= options.top);
  }
  CHECK((report.badLines == 0) == (report.firstBadLine == 0));
  for (const ReportFormat format : {ReportFormat::Table, ReportFormat::Json, ReportFormat::Csv}) {
    std::ostringstream out;
    WriteReport(report, format, out);
    const std::string text = out.str();
    CHECK(ValidUtf8(text) == text);
    if (format == ReportFormat::Csv) continue;  // its fields keep what the file holds
    std::istringstream rows(text);
    for (std::string row; std::getline(rows, row);) {
      if (format == ReportFormat::Table) CHECK(PrintableText(row) == row);
      for (const char c : row) CHECK(static_cast<unsigned char>(c) >= 0x20);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path path = folder.path() / "HISTORY.CSV";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  CheckLinesAndRoundTrip(content, path);
  CheckReport(content, {std::nullopt, 0});
  CheckReport(content, {"1995-01-01T12:00:00", 2});
  return 0;
}
