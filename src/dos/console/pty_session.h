// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A host program in a session of its own on a pseudo-terminal of 80 x 25:
// the programs of a run, the pty their controlling terminal, so Ctrl+C, Ctrl+Z and
// Ctrl+\ act through the line discipline as on any terminal. The session's
// leader waits, as a shell does, until the programs' whole process group has
// ended.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "dos/console/console.h"
#include "dos/console/program_folder.h"

namespace zeb {

// The terminal type programs are told; Debian ships its terminfo entry and
// libvterm understands what it describes.
inline constexpr const char* kTerminalType = "xterm-256color";

class PtySession {
 public:
  // Starts the run's programs in `folder`. Throws std::system_error when no pty or
  // process can be made.
  PtySession(const ProgramRun& run, const ProgramFolder& folder);
  // While the programs still run, ends the session and every process it
  // started (EndSession); the leader is reaped. Processes a finished run left
  // in the background get only the terminal's hang-up.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The pty's master side, non-blocking: the program's output to read.
  int OutputFd() const { return master_; }
  // Readable once the run has ended; -1 when the host cannot tell.
  int EndFd() const { return ended_; }
  pid_t Session() const { return pid_; }
  // True while a process of the session is left after the run.
  bool LeavesProcesses() const;
  // What was typed and not read by the programs; the terminal queue is
  // empty after.
  std::string TakeUnread();
  // Reads what the program wrote so far, at most `limit` bytes; appends to `out`.
  // False once the pty is closed on the program's side.
  bool Read(std::string& out, std::size_t limit);
  // Sends what it can of `bytes` (keys); returns how many were taken.
  std::size_t Send(std::string_view bytes);
  // The shell's exit status once it has ended: 128 + signal when killed. A
  // shell stopped by Ctrl+Z is continued, as nothing could bring it back.
  std::optional<int> Ended();

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;  // kept, so the input queue can still be read at the end
  int ended_ = -1;
  bool reaped_ = false;
};

}  // namespace zeb
