// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/drives/drive_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace zeb {
namespace {

// One byte of the file each, whatever the file holds.
constexpr off_t kRangeStart[] = {0, 1};

// The holder's note: "<pid> <window>\n".
constexpr std::size_t kNoteSize = 64;

struct flock Range(int index, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = kRangeStart[index];
  range.l_len = 1;
  return range;
}

[[noreturn]] void ThrowLockError() {
  throw std::system_error(errno, std::generic_category(), "cannot lock");
}

}  // namespace

DriveLock::DriveLock(const DosDrives& drives, std::string_view dosPath)
    : file_(drives.Open(dosPath, O_RDWR | O_CREAT, 0644)) {}

bool DriveLock::TryHold(LockRange range) {
  struct flock request = Range(Index(range), F_WRLCK);
  if (::fcntl(file_.get(), F_OFD_SETLK, &request) != 0) {
    if (errno == EAGAIN || errno == EACCES) return false;
    ThrowLockError();
  }
  held_[Index(range)] = true;
  return true;
}

bool DriveLock::Hold(LockRange range, const std::function<bool()>& keepWaiting) {
  while (!TryHold(range)) {
    if (!keepWaiting()) return false;
  }
  return true;
}

void DriveLock::Release(LockRange range) {
  struct flock request = Range(Index(range), F_UNLCK);
  ::fcntl(file_.get(), F_OFD_SETLK, &request);
  held_[Index(range)] = false;
}

bool DriveLock::HeldElsewhere(LockRange range) const {
  struct flock request = Range(Index(range), F_WRLCK);
  if (::fcntl(file_.get(), F_OFD_GETLK, &request) != 0) ThrowLockError();
  // Our own lock never conflicts with itself: F_UNLCK then.
  return request.l_type != F_UNLCK;
}

void DriveLock::NoteHolder(const LockHolder& holder) {
  char note[kNoteSize];
  const int size = std::snprintf(note, sizeof note, "%ld %llu\n", static_cast<long>(holder.pid),
                                 static_cast<unsigned long long>(holder.window));
  if (size <= 0) return;
  // The note is a courtesy to the one refused: a failure to write it leaves
  // that one without a window to raise, nothing more.
  if (::ftruncate(file_.get(), 0) != 0) return;
  [[maybe_unused]] const ssize_t wrote =
      ::pwrite(file_.get(), note, static_cast<std::size_t>(size), 0);
}

std::optional<LockHolder> DriveLock::Holder() const {
  char note[kNoteSize] = {};
  const ssize_t got = ::pread(file_.get(), note, sizeof note - 1, 0);
  if (got <= 0) return std::nullopt;
  long pid = 0;
  unsigned long long window = 0;
  if (std::sscanf(note, "%ld %llu", &pid, &window) != 2 || pid <= 0) return std::nullopt;
  return LockHolder{static_cast<pid_t>(pid), static_cast<std::uint64_t>(window)};
}

}  // namespace zeb
