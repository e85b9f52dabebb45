// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The host processes the PC started, found in /proc, and their ending: a
// session is hung up, told to terminate, then killed, whatever it ignores.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

namespace zeb {

// The processes, not yet ended, of session `sid` and the descendants of
// `root` (which may have left the session), `root` itself included. Either
// may be -1 for none.
std::vector<pid_t> SessionProcesses(pid_t sid, pid_t root);

struct EndingGraces {
  std::chrono::milliseconds hangUp, terminate, kill;
};
inline constexpr EndingGraces kEndingGraces{
    std::chrono::milliseconds(400), std::chrono::milliseconds(200), std::chrono::milliseconds(200)};

// Ends what SessionProcesses finds, and what it found at any step: SIGHUP
// (with SIGCONT, so a stopped process gets it), then SIGTERM, then SIGKILL,
// each followed by its grace unless nothing is left. `reap` is called while
// waiting, so that a child of ours does not stay as a zombie.
void EndSession(pid_t sid, pid_t root, const std::function<void()>& reap,
                EndingGraces graces = kEndingGraces);

// A pid descriptor of `pid`, readable once it has ended; -1 when the host
// has none.
int OpenProcessDescriptor(pid_t pid);

}  // namespace zeb
