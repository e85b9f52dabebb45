// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Two locks on one file of a drive, taken as open file description locks
// (fcntl F_OFD_SETLK): they belong to this opening of the file, so the kernel
// lets go of them when the process ends however it ends (no stale lock after
// a crash), and a program the holder starts does not share them, whether it
// is another zebmenu or not.
//
// - Running: a PC holds it for its whole life; a second PC on the same drive
//   finds it taken.
// - Writing: whoever reads and writes the record files as one step holds it
//   for that step, so two writers never pick the same free record.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "dos/drives/dos_drives.h"
#include "dos/drives/file_descriptor.h"

namespace zeb {

enum class LockRange { Running, Writing };

// Who holds the running lock, as the holder notes it in the file.
struct LockHolder {
  pid_t pid = 0;
  std::uint64_t window = 0;  // its window on the desktop; 0: none
};

class DriveLock {
 public:
  // Opens the file through the drive (creating it empty). Throws DosError.
  DriveLock(const DosDrives& drives, std::string_view dosPath);

  // Takes the lock when no one else holds it. Throws std::system_error when
  // the file system keeps no such locks.
  bool TryHold(LockRange range);
  // Tries until it holds the lock or `keepWaiting` (which waits a while
  // itself, between tries) says to give up.
  bool Hold(LockRange range, const std::function<bool()>& keepWaiting);
  void Release(LockRange range);
  bool Holds(LockRange range) const { return held_[Index(range)]; }
  // True when another opening of the file holds the lock now.
  bool HeldElsewhere(LockRange range) const;

  // The holder of the running lock notes itself for the one it refuses.
  void NoteHolder(const LockHolder& holder);
  std::optional<LockHolder> Holder() const;

 private:
  static int Index(LockRange range) { return range == LockRange::Running ? 0 : 1; }

  FileDescriptor file_;
  bool held_[2] = {false, false};
};

// Holds a lock for its lifetime: takes it (waiting as Hold does) unless it
// is held already, and lets go of what it took.
class LockHold {
 public:
  LockHold(DriveLock& lock, LockRange range, const std::function<bool()>& keepWaiting)
      : lock_(lock), range_(range), took_(!lock.Holds(range) && lock.Hold(range, keepWaiting)) {}
  ~LockHold() {
    if (took_) lock_.Release(range_);
  }
  LockHold(const LockHold&) = delete;
  LockHold& operator=(const LockHold&) = delete;
  bool Held() const { return lock_.Holds(range_); }

 private:
  DriveLock& lock_;
  LockRange range_;
  bool took_;
};

}  // namespace zeb
