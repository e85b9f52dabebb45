// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A host program started and left to run on its own, as a desktop launcher
// starts one: in a session of its own, a child of init rather than of the PC
// (so the PC never waits for it, and it outlives the PC), away from the
// text page.
#include <sys/types.h>

#include "dos/console/console.h"

namespace zeb {

// Starts the one program of `run` in `folder`. Its standard input is the
// run's input or /dev/null, its output the run's output or /dev/null, its
// errors go where the PC's own go (a desktop session's log, the terminal
// zebmenu was started from). Returns the program's process id once it has
// been executed; throws std::system_error when no process can be made or the
// program cannot be executed (its errno).
pid_t StartDetached(const ProgramRun& run, const ProgramFolder& folder);

}  // namespace zeb
