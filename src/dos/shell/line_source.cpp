// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/line_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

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

std::string ReadFailure(const std::string& dosPath) {
  return "Cannot read " + dosPath + ": " +
         std::error_code(errno, std::generic_category()).message();
}

}  // namespace

BatchFile::BatchFile(const DosDrives& drives, std::string dosPath)
    : drives_(drives), dosPath_(std::move(dosPath)) {}

std::optional<std::string> BatchFile::NextLine() {
  if (missing_ || failure_) return std::nullopt;
  std::optional<std::string> bytes;
  try {
    // O_NONBLOCK: a pipe put in the file's place must not hang the open.
    const FileDescriptor file = drives_.Open(dosPath_, O_RDONLY | O_NONBLOCK);
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode)) {
      bytes = ReadLineBytes(file.get(), offset_);
      if (!bytes) failure_ = ReadFailure(dosPath_);
    }
  } catch (const DosError& error) {
    // Resolved to nothing, the file is gone; any other failure leaves it be.
    if (error.number() != err::kPathNotFound) failure_ = error.what();
  }
  if (failure_) return std::nullopt;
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
  std::size_t stop = StopAfter(offset_);
  while (!ended_ && stop == pending_.size() && pending_.size() - offset_ < kLongestPiece) {
    ReadMore();
    stop = StopAfter(offset_);
  }
  if (stop - offset_ > kLongestPiece) {
    std::string piece = pending_.substr(offset_, kLongestPiece);
    offset_ += kLongestPiece;
    return piece;
  }
  if (offset_ == pending_.size() || pending_[offset_] == kEndOfFileMark) {
    ended_ = true;  // an end-of-file mark ends it for good
    return std::nullopt;
  }
  std::size_t end = stop;
  if (end > offset_ && pending_[end - 1] == '\r') --end;
  std::string line = pending_.substr(offset_, end - offset_);
  // A line feed belongs to the line; an end-of-file mark stays for the next read.
  offset_ = stop < pending_.size() && pending_[stop] == '\n' ? stop + 1 : stop;
  return line;
}

std::size_t DescriptorLines::StopAfter(std::size_t from) const {
  // Two memchr: each line is looked at once for its line feed, then up to it
  // for a mark, which is far quicker than a search for either.
  const char* begin = pending_.data() + from;
  const std::size_t left = pending_.size() - from;
  const auto* feed = static_cast<const char*>(std::memchr(begin, '\n', left));
  const std::size_t length = feed == nullptr ? left : static_cast<std::size_t>(feed - begin);
  const auto* mark = static_cast<const char*>(std::memchr(begin, kEndOfFileMark, length));
  return from + (mark == nullptr ? length : static_cast<std::size_t>(mark - begin));
}

bool DescriptorLines::ReadMore() {
  // What was given out goes, so that the buffer stays about one piece.
  pending_.erase(0, offset_);
  offset_ = 0;
  char chunk[kLongestPiece];
  for (;;) {
    const ssize_t got = ::read(fd_.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
      return false;
    }
    pending_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
}

void DescriptorLines::Restart() {
  if (::lseek(fd_.get(), 0, SEEK_SET) != 0) return;
  pending_.clear();
  offset_ = 0;
  ended_ = false;
}

}  // namespace zeb
