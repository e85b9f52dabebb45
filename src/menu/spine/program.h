// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The menu program: start-up, the re-entry points, the error restart and the
// driver loop that enters whatever point a command names.
#include "menu/spine/menu.h"
#include "menu/spine/reentry.h"

namespace zeb {

// One run of the menu program (the "ZEBSTART" command). Returns its exit
// status. A failed service restarts it; a programming error (std::logic_error)
// leaves it, so the bug shows instead of hiding behind an error restart.
int RunMenuProgram(Pc& pc, DosDrives& drives, CommandRunner& interpreter, HardwareProbes& probes);

// Enters `point` (never EndProgram) and returns the point it names next.
Next Enter(Menu& menu, Point point);

Next StartUp(Menu& menu);
Next ReinitScreen(Menu& menu);
Next RedrawMainScreen(Menu& menu);
Next RedrawLists(Menu& menu);
Next MainLoop(Menu& menu);
Next ScreenSaver(Menu& menu);
// Prints the error, waits 15 s or a key; the caller then drops the run state.
void ErrorRestart(Pc& pc, int errorNumber);

// saverDeadline = SecondsSinceMidnight() + seconds, rounded.
void RenewSaverDeadline(Menu& menu, int seconds = 120);

}  // namespace zeb
