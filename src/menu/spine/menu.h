// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every procedure of the menu program works on: the PC, DOS's drives and
// command interpreter, the run state and the hardware probes.
#include "dos/drives/dos_drives.h"
#include "dos/shell/command_runner.h"
#include "menu/spine/run_state.h"
#include "pc/pc.h"
#include "pc/probes/probes.h"

namespace zeb {

struct Menu {
  Pc& pc;
  DosDrives& drives;
  CommandRunner& interpreter;
  RunState& state;
  HardwareProbes& probes;
};

}  // namespace zeb
