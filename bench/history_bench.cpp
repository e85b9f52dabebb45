// SPDX-License-Identifier: GPL-2.0-or-later
// `zebmenu history` on a generated history of 1,000,000 lines: reading the
// file, the report, and writing each of its forms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dos/history/history_line.h"
#include "history/history_lines.h"
#include "history/history_report.h"
#include "history/report_output.h"

namespace zeb {
namespace {

constexpr int kLines = 1'000'000;

// A plausible history: 150 menu entries and 50 commands typed at the prompt,
// one run in ten failing, one in a thousand cut off by a power-off.
HistoryEntry GeneratedEntry(int i) {
  HistoryEntry entry;
  const int day = i / 2000;
  char start[32];
  std::snprintf(start, sizeof start, "%04d-%02d-%02dT%02d:%02d:%02d", 1995 + day / 336,
                day / 28 % 12 + 1, day % 28 + 1, i / 120 % 24, i / 2 % 60, i % 60);
  entry.start = start;
  entry.seconds = (i * 7919) % 3600;
  if (i % 1000 != 999) entry.status = i % 10 == 0 ? 1 : 0;
  const int program = (i * 31) % 200;
  entry.directory = "C:\\GAMES\\G" + std::to_string(program % 15);
  entry.command = "game" + std::to_string(program) + " --level " + std::to_string(i % 9);
  if (program < 150) {
    entry.label = ProgramLabel{program / 15 + 1, program % 15 + 1,
                               "Program number " + std::to_string(program)};
  }
  return entry;
}

// The file, written once for all benchmarks of this process.
class GeneratedHistory {
 public:
  GeneratedHistory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zebbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::ofstream out(File(), std::ios::binary);
    out << kHistoryHeader << '\n';
    for (int i = 0; i < kLines; ++i) out << FormatHistoryLine(GeneratedEntry(i));
  }
  ~GeneratedHistory() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path File() const { return folder_ / "HISTORY.CSV"; }

 private:
  std::filesystem::path folder_;
};

const GeneratedHistory& History() {
  static const GeneratedHistory history;
  return history;
}

void BM_HistoryReport(benchmark::State& state) {
  const auto format = static_cast<ReportFormat>(state.range(0));
  const std::filesystem::path file = History().File();
  for (auto _ : state) {
    HistoryFileLines lines(file);
    const HistoryReport report = BuildReport(lines, {});
    std::ostringstream out;
    WriteReport(report, format, out);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_HistoryReport)
    ->Arg(static_cast<int>(ReportFormat::Table))
    ->Arg(static_cast<int>(ReportFormat::Json))
    ->Arg(static_cast<int>(ReportFormat::Csv))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeb
