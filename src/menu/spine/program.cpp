// SPDX-License-Identifier: GPL-2.0-or-later
// The driver of one run of the menu program. Commands return the point where
// the menu goes on and this loop enters it, so the stack stays flat however
// long the menu runs. A service failure anywhere lands here: the error is shown,
// the run state is dropped (every file it holds is closed) and start-up begins
// again with a fresh one. Programming errors are not caught here.
#include "menu/spine/program.h"

#include <filesystem>
#include <memory>
#include <new>

#include "dos/drives/dos_error.h"

namespace zeb {

Next Enter(Menu& menu, Point point) {
  switch (point) {
    case Point::ReinitScreen:
      return ReinitScreen(menu);
    case Point::RedrawMainScreen:
      return RedrawMainScreen(menu);
    case Point::RedrawLists:
      return RedrawLists(menu);
    case Point::MainLoop:
      return MainLoop(menu);
    case Point::ScreenSaver:
      return ScreenSaver(menu);
    case Point::EndProgram:
      break;
  }
  return EndProgram(0);
}

int RunMenuProgram(Pc& pc, DosDrives& drives, CommandRunner& interpreter, HardwareProbes& probes) {
  for (;;) {
    // Each start-up gets its own state, so a nested run (from the DOS Shell
    // prompt) never touches the files or options of the run around it.
    auto state = std::make_unique<RunState>();
    Menu menu{pc, drives, interpreter, *state, probes};
    int errorNumber = 0;
    try {
      Next next = StartUp(menu);
      while (next.point != Point::EndProgram) next = Enter(menu, next.point);
      return next.status;
    } catch (const ServiceError& error) {
      errorNumber = error.number();
    } catch (const std::bad_alloc&) {
      errorNumber = err::kOutOfMemory;
    } catch (const std::filesystem::filesystem_error& error) {
      errorNumber = ErrorNumberFor(error.code());
    }
    // The failed run's files stay open through the message, as they would in
    // the handler of the failed run; `state` is dropped right after it.
    ErrorRestart(pc, errorNumber);
  }
}

void ErrorRestart(Pc& pc, int errorNumber) {
  pc.SetTextMode();
  pc.SetColor(0, 7);
  pc.PrintText("Error Number ");
  pc.PrintNumber(errorNumber, LineEnd::Yes);
  pc.SleepSeconds(15);
}

}  // namespace zeb
