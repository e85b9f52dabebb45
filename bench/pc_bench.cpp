// SPDX-License-Identifier: GPL-2.0-or-later
// Costs of the emulated PC's hot paths: filling the whole graphics page, a
// row of 80 characters, one idle pass of the headless backend, and building
// the frame the window backend shows.
#include <benchmark/benchmark.h>

#include <string>

#include "dos/drives/dos_drives.h"
#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/pages.h"
#include "pc/pc.h"
#include "pc/render/render.h"

namespace zeb {
namespace {

// A headless PC on the graphics page that stays on without a script.
struct BenchPc {
  BenchPc() {
    backend.KeepPowerAfterScript(true);
    machine.SetGraphicsMode();
  }
  EventLog log;
  HeadlessBackend backend;
  Pc machine{backend, log};
};

void BM_FillBoxWholePage(benchmark::State& state) {
  BenchPc pc;
  int attribute = 0;
  for (auto _ : state) {
    pc.machine.FillBox(0, 0, kPageWidth - 1, kPageHeight - 1, attribute);
    attribute = (attribute + 1) & 15;
  }
  benchmark::DoNotOptimize(pc.machine.Graphics().At(320, 175));
  state.SetItemsProcessed(state.iterations() * kPageWidth * kPageHeight);
}
BENCHMARK(BM_FillBoxWholePage);

void BM_PrintTextRow80(benchmark::State& state) {
  BenchPc pc;
  const std::string row(kColumns, 'W');
  for (auto _ : state) {
    pc.machine.Locate(10, 1);  // far from the bottom: the row never scrolls the page
    pc.machine.PrintText(row);
  }
  benchmark::DoNotOptimize(pc.machine.Graphics().At(8, 72));
  state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(BM_PrintTextRow80);

void BM_HeadlessIdlePass(benchmark::State& state) {
  BenchPc pc;
  for (auto _ : state) pc.machine.Idle();
}
BENCHMARK(BM_HeadlessIdlePass);

// What the window backend renders each time the display changed.
void BM_DisplayRgb(benchmark::State& state) {
  BenchPc pc;
  pc.machine.FillBox(100, 100, 400, 300, 9);
  for (auto _ : state) benchmark::DoNotOptimize(DisplayRgb(pc.machine));
}
BENCHMARK(BM_DisplayRgb);

}  // namespace
}  // namespace zeb
