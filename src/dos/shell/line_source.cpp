#include "dos/shell/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/drives/dos_error.h"
#include "dos/shell/batch_line.h"

namespace zeb {

namespace {

// The bytes of an open file from `offset` through the first line feed (or to
// the end); nothing when it cannot be read.
std::optional<std::string> ReadLineBytes(int fd, std::size_t offset) {
  constexpr std::size_t kChunk = 512;
  std::string bytes;
  char chunk[kChunk];
  for (;;) {
    const ssize_t got = ::pread(fd, chunk, kChunk, static_cast<off_t>(offset + bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    const std::string_view part(chunk, static_cast<std::size_t>(got));
    if (const std::size_t end = part.find('\n'); end != part.npos) {
      bytes += part.substr(0, end + 1);
      return bytes;
    }
    bytes += part;
    if (got == 0) return bytes;
  }
}

}  // namespace

BatchFile::BatchFile(const DosDrives& drives, std::string dosPath)
    : drives_(drives), dosPath_(std::move(dosPath)) {}

std::optional<std::string> BatchFile::NextLine() {
  if (missing_) return std::nullopt;
  std::optional<std::string> bytes;
  try {
    // O_NONBLOCK: a pipe put in the file's place must not hang the open.
    const FileDescriptor file = drives_.Open(dosPath_, O_RDONLY | O_NONBLOCK);
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode)) {
      bytes = ReadLineBytes(file.get(), offset_);
    }
  } catch (const DosError&) {
    // Resolved to nothing: the file is gone.
  }
  if (!bytes) {
    missing_ = true;
    return std::nullopt;
  }
  std::optional<BatchLine> line = ReadBatchLine(*bytes, 0);
  if (!line) return std::nullopt;
  offset_ += line->next;
  return std::move(line->text);
}

std::optional<std::string> TextLines::NextLine() {
  std::optional<BatchLine> line = ReadBatchLine(content_, offset_);
  if (!line) return std::nullopt;
  offset_ = line->next;
  return std::move(line->text);
}

std::optional<std::string> DescriptorLines::NextLine() {
  constexpr std::size_t kPiece = 65536;
  // A longer line is handed on in parts of this size.
  constexpr std::size_t kLongest = 1 << 20;
  char piece[kPiece];
  while (!ended_ && pending_.size() < kLongest &&
         pending_.find_first_of(std::string_view("\n\x1a", 2)) == std::string::npos) {
    const ssize_t got = ::read(fd_, piece, kPiece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
    } else {
      pending_.append(piece, static_cast<std::size_t>(got));
    }
  }
  std::optional<BatchLine> line = ReadBatchLine(pending_, 0);
  if (!line) {
    ended_ = true;
    pending_.clear();
    return std::nullopt;
  }
  pending_.erase(0, line->next);
  return std::move(line->text);
}

}  // namespace zeb
