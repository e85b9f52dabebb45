// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "dos/drives/dos_error.h"
#include "dos/shell/batch_line.h"

namespace zeb {

// Takes the error from errno, so it must be called straight after the failed call, before another
// can overwrite it.
void ThrowLastError(const std::string& what) {
  ThrowHostError(std::error_code(errno, std::generic_category()), what);
}

std::size_t ReadSome(int fd, char* buffer, std::size_t size, const std::string& what) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    // A signal came before any byte was read: nothing is lost, so the read is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowLastError(what);
    return static_cast<std::size_t>(got);
  }
}

void WriteAll(int fd, std::string_view bytes, const std::string& what) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowLastError(what);
    // write may take fewer bytes than offered: if 4 of 10 go, the loop offers the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

void CopyBytes(int from, int to, const std::string& source, const std::string& target,
               CopyMode mode) {
  std::vector<char> buffer(kCopyPiece);
  // A short piece does not end the copy; only a read of 0 bytes does.
  while (const std::size_t got = ReadSome(from, buffer.data(), buffer.size(), source)) {
    std::string_view piece(buffer.data(), got);
    const std::size_t mark = piece.find(kEndOfFileMark);
    // The mark itself is not written, nor anything after it; Binary mode copies it like other
    // bytes.
    if (mode == CopyMode::Text && mark != std::string_view::npos) {
      WriteAll(to, piece.substr(0, mark), target);
      return;
    }
    WriteAll(to, piece, target);
  }
}

bool SameFile(int a, int b) {
  struct stat first {
  }, second{};
  // Inode numbers are unique only within one device, so both must match. Two hard links to a file
  // count as the same; a failed fstat gives false.
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace zeb
