// SPDX-License-Identifier: GPL-2.0-or-later
// TYPE of a 50 MB file through a host `grep x` in the interpreter's pipe,
// against the same pipeline of host programs and the same pipe in bash, on
// the drive's host folder; the output goes to a file, as the page would
// measure the text page rather than the pipe.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dos/console/pipe_console.h"
#include "dos/shell/interpreter.h"
#include "pc/headless/headless_backend.h"

namespace zeb {
namespace {

constexpr std::size_t kBytes = 50u << 20;

// A folder with BIG.TXT: DOS text lines, one in eight holding an x.
class BigFile {
 public:
  BigFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zebpipe-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::ofstream out(folder_ / "BIG.TXT", std::ios::binary);
    std::size_t written = 0;
    for (int i = 0; written < kBytes; ++i) {
      const std::string line = "line " + std::to_string(i) + (i % 8 == 0 ? " x" : " y") +
                               " the quick brown fox jumps over the lazy dog\r\n";
      out << line;
      written += line.size();
    }
  }
  ~BigFile() { std::filesystem::remove_all(folder_); }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

const BigFile& Big() {
  static const BigFile file;
  return file;
}

void Interpreted(benchmark::State& state, const char* line) {
  HeadlessBackend backend;
  backend.KeepPowerAfterScript(true);
  EventLog log;
  Pc pc(backend, log);
  DosDrives drives;
  drives.Map('C', Big().Folder());
  PipeConsole console(pc);
  CommandInterpreter interpreter(pc, drives, console);
  for (auto _ : state) interpreter.RunCommand(line);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void BM_TypeThroughHostGrep(benchmark::State& state) {
  Interpreted(state, "TYPE BIG.TXT | grep x > OUT.TXT");
}
BENCHMARK(BM_TypeThroughHostGrep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostPipeline(benchmark::State& state) {
  Interpreted(state, "cat BIG.TXT | grep x > OUT.TXT");
}
BENCHMARK(BM_HostPipeline)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BashPipe(benchmark::State& state) {
  const std::string command =
      "cd '" + Big().Folder().string() + "' && bash -c 'cat BIG.TXT | grep x > OUT.TXT'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("bash failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_BashPipe)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zeb
