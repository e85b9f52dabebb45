// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A console that lets go of the drive's writing lock while its programs run
// and takes it back when they end: whatever waited at the drive's records
// then, `zebmenu import` started from the PC's prompt above all, writes while
// the PC does nothing but wait.
#include <functional>

#include "dos/console/console.h"
#include "dos/drives/drive_lock.h"

namespace zeb {

class ReleasingConsole : public Console {
 public:
  // `keepWaiting` waits a while between tries to take the lock back.
  ReleasingConsole(Console& inner, DriveLock& lock, std::function<bool()> keepWaiting)
      : inner_(inner), lock_(lock), keepWaiting_(std::move(keepWaiting)) {}

  int Run(const ProgramRun& run, const ProgramFolder& folder) override;

 private:
  Console& inner_;
  DriveLock& lock_;
  std::function<bool()> keepWaiting_;
};

}  // namespace zeb
