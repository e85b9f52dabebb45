// SPDX-License-Identifier: GPL-2.0-or-later
// The text page's terminal taking a program's output: what `seq` writes,
// parsed and shown on the page once per chunk as the console does per pass.
#include <benchmark/benchmark.h>

#include <string>

#include "dos/console/terminal_screen.h"
#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/pc.h"

namespace zeb {
namespace {

std::string SeqOutput(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + "\r\n";  // ONLCR's line ends
  return text;
}

void BM_TerminalSeqOutput(benchmark::State& state) {
  EventLog log;
  HeadlessBackend backend;
  Pc pc(backend, log);
  TerminalScreen terminal([](std::string_view) {});
  const std::string chunk = SeqOutput(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    terminal.Write(chunk);
    terminal.Show(pc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chunk.size()));
}
BENCHMARK(BM_TerminalSeqOutput)->Arg(1)->Arg(1000)->Arg(20000);

}  // namespace
}  // namespace zeb
