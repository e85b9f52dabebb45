#pragma once
// What every procedure of the menu program works on: the PC, the run state and
// the hardware probes.
#include "hardware/probes.h"
#include "screen/screen.h"
#include "shell/run_state.h"

namespace zeb {

struct Menu {
  Screen& screen;
  RunState& state;
  HardwareProbes& probes;
};

}  // namespace zeb
