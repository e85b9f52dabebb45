// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/host_processes.h"

#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zeb {
namespace {

constexpr auto kGracePoll = std::chrono::milliseconds(10);

struct ProcessEntry {
  pid_t pid, parent, session;
};

// "pid (name) state ppid pgrp session ...": the name may hold anything but
// ends at the last ')'. Ended processes (zombies) are left out.
bool ReadEntry(long pid, ProcessEntry& entry) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  // In "7 (a) b) S 1 7 7" the first ')' belongs to the name. Searching from the end finds the one
  // before the state, whatever the name holds.
  const char* after = read ? std::strrchr(line, ')') : nullptr;
  char state = 0;
  long parent = 0, group = 0, session = 0;
  if (after == nullptr ||
      std::sscanf(after + 1, " %c %ld %ld %ld", &state, &parent, &group, &session) != 4) {
    return false;
  }
  entry = {static_cast<pid_t>(pid), static_cast<pid_t>(parent), static_cast<pid_t>(session)};
  // The entry is filled even for an ended process; the return value alone tells whether it counts.
  return state != 'Z' && state != 'X';
}

std::vector<ProcessEntry> ProcessTable() {
  std::vector<ProcessEntry> table;
  DIR* proc = ::opendir("/proc");
  // Without /proc the table is empty, and callers see no processes at all.
  if (proc == nullptr) return table;
  while (const dirent* item = ::readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(item->d_name, &end, 10);
    ProcessEntry entry{};
    // Names such as "self" give 0 and are skipped. A process that ends between the listing and the
    // read fails in ReadEntry and is left out.
    if (pid > 0 && *end == '\0' && ReadEntry(pid, entry)) table.push_back(entry);
  }
  ::closedir(proc);
  return table;
}

bool Contains(const std::vector<pid_t>& pids, pid_t pid) {
  return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

// Adds to `into` what is not in it yet.
void Merge(std::vector<pid_t>& into, const std::vector<pid_t>& more) {
  for (const pid_t pid : more) {
    if (!Contains(into, pid)) into.push_back(pid);
  }
}

// Those of `pids` that have not ended.
std::vector<pid_t> StillThere(const std::vector<pid_t>& pids) {
  std::vector<pid_t> left;
  for (const pid_t pid : pids) {
    ProcessEntry entry{};
    if (ReadEntry(pid, entry)) left.push_back(pid);
  }
  return left;
}

}  // namespace

std::vector<pid_t> SessionProcesses(pid_t sid, pid_t root) {
  const std::vector<ProcessEntry> table = ProcessTable();
  std::vector<pid_t> found;
  for (const ProcessEntry& entry : table) {
    // The guard keeps a `sid` of 0 from matching processes whose session is reported as 0.
    if (sid > 0 && entry.session == sid) found.push_back(entry.pid);
  }
  if (root <= 0) return found;
  // Descendants, generation by generation.
  std::vector<pid_t> family = {root};
  // The list grows while it is walked, so this goes by index. With root 10, its child 11 is added,
  // then 11's child 12 when the walk reaches 11. The Contains test keeps each id single, so the
  // walk ends.
  for (std::size_t at = 0; at < family.size(); ++at) {
    for (const ProcessEntry& entry : table) {
      if (entry.parent == family[at] && !Contains(family, entry.pid)) family.push_back(entry.pid);
    }
  }
  // `root` went in unchecked and the table may have aged, so ended ones are dropped here. Merge
  // leaves out those the session search already found.
  Merge(found, StillThere(family));
  return found;
}

void EndSession(pid_t sid, pid_t root, const std::function<void()>& reap, EndingGraces graces) {
  const struct {
    int signal;
    std::chrono::milliseconds grace;
  } steps[] = {{SIGHUP, graces.hangUp}, {SIGTERM, graces.terminate}, {SIGKILL, graces.kill}};
  // Every process found once is followed: one that leaves the session or is
  // reparented is ended all the same.
  std::vector<pid_t> known = SessionProcesses(sid, root);
  for (const auto& step : steps) {
    known = StillThere(known);
    // Looking again before each signal catches processes forked since the last step, while `known`
    // keeps those that no longer belong to the session or the family.
    Merge(known, SessionProcesses(sid, root));
    if (known.empty()) return;
    for (const pid_t pid : known) ::kill(pid, step.signal);
    if (step.signal == SIGHUP) {
      for (const pid_t pid : known) ::kill(pid, SIGCONT);
    }
    const auto deadline = std::chrono::steady_clock::now() + step.grace;
    // The wait stops as soon as all have ended. With the default graces the three waits add up to
    // about 800 ms at most.
    while (!StillThere(known).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(kGracePoll);
      reap();
    }
  }
  // Zombies count as ended, so the wait can stop before the last child was reaped; this collects
  // it after the final step.
  reap();
}

int OpenProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  // The caller owns the descriptor and must close it. A kernel without the call also gives -1
  // here.
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

}  // namespace zeb
