// SPDX-License-Identifier: GPL-2.0-or-later
// Costs of the main screen: a full redraw from ReinitScreen to the first idle
// point of the main loop, and a group switch (RedrawLists to the first idle
// point), on an installation with two full groups.
#include <benchmark/benchmark.h>

#include "bench_menu.h"

namespace zeb {
namespace {

using bench::BenchMenu;

void BM_MainScreenFullRedraw(benchmark::State& bench) {
  BenchMenu pc;
  pc.state.selectedGroup = 2;
  for (auto _ : bench) pc.RunToIdle(Point::ReinitScreen);
  benchmark::DoNotOptimize(pc.machine.Graphics().At(320, 175));
}
BENCHMARK(BM_MainScreenFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_GroupSwitch(benchmark::State& bench) {
  BenchMenu pc;
  pc.RunToIdle(Point::ReinitScreen);
  std::int16_t group = 2;
  for (auto _ : bench) {
    group = group == 2 ? 3 : 2;
    pc.state.selectedGroup = group;
    MouseCommand(pc.machine, MouseFunction::Hide);  // as the group click does
    pc.RunToIdle(Point::RedrawLists);
  }
  benchmark::DoNotOptimize(pc.machine.Graphics().At(320, 175));
}
BENCHMARK(BM_GroupSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zeb
