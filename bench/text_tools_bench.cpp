// SPDX-License-Identifier: GPL-2.0-or-later
// FIND "x" and FIND /I /C "X" on a generated 50 MB text file read a piece
// at a time, as FIND reads a file it names. `grep x` and `grep -ic x` on
// the same kind of file are the host's figures to compare with.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/shell/line_source.h"
#include "dos/shell/tools/find_tool.h"

namespace zeb {
namespace {

constexpr std::size_t kBytes = 50u * 1024 * 1024;

// Lines of 20 to 100 characters; one in 16 holds an "x".
class GeneratedText {
 public:
  GeneratedText() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zebbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::ofstream out(File(), std::ios::binary);
    std::size_t written = 0;
    for (unsigned i = 0; written < kBytes; ++i) {
      std::string line(20 + (i * 7919) % 81, static_cast<char>('a' + i % 23));
      if (i % 16 == 0) line[line.size() / 2] = 'x';
      line += "\r\n";
      out << line;
      written += line.size();
    }
  }
  ~GeneratedText() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path File() const { return folder_ / "BIG.TXT"; }

 private:
  std::filesystem::path folder_;
};

const GeneratedText& Text() {
  static const GeneratedText text;
  return text;
}

// Counts what FIND writes, as a page or a pipe would take it.
struct Counted : TextOutput {
  void Write(std::string_view text) override { bytes += text.size(); }
  void EndLine() override { bytes += 2; }
  std::size_t bytes = 0;
};

void Find(benchmark::State& state, FindOptions options) {
  const std::string file = Text().File().string();
  for (auto _ : state) {
    DescriptorLines in{FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC))};
    Counted out;
    benchmark::DoNotOptimize(FindLines(options, in, "", out));
    benchmark::DoNotOptimize(out.bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void BM_FindLines(benchmark::State& state) {
  FindOptions options;
  options.text = "x";
  Find(state, options);
}
BENCHMARK(BM_FindLines)->Unit(benchmark::kMillisecond);

void BM_FindCountIgnoringCase(benchmark::State& state) {
  FindOptions options;
  options.text = "X";
  options.count = true;
  options.letters = LetterCase::Ignored;
  Find(state, options);
}
BENCHMARK(BM_FindCountIgnoringCase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeb
