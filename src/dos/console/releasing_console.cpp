// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/releasing_console.h"

#include "pc/power_off.h"

namespace zeb {

int ReleasingConsole::Run(const ProgramRun& run, const ProgramFolder& folder) {
  if (!lock_.Holds(LockRange::Writing)) return inner_.Run(run, folder);
  lock_.Release(LockRange::Writing);
  try {
    const int status = inner_.Run(run, folder);
    lock_.Hold(LockRange::Writing, keepWaiting_);
    return status;
  } catch (const PowerOff&) {
    throw;  // the PC goes down: nothing is written any more
  } catch (...) {
    lock_.Hold(LockRange::Writing, keepWaiting_);
    throw;
  }
}

}  // namespace zeb
