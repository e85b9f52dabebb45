#pragma once
// What every procedure of the menu program works on: the PC, the run state and
// the hardware probes.
#include "menu/spine/run_state.h"
#include "pc/pc.h"
#include "pc/probes/probes.h"

namespace zeb {

struct Menu {
  Pc& pc;
  RunState& state;
  HardwareProbes& probes;
};

}  // namespace zeb
