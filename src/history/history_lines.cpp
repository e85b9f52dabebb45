// SPDX-License-Identifier: GPL-2.0-or-later
#include "history/history_lines.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "pc/text_lines.h"

namespace zeb {

std::optional<HistoryTextLine> HistoryTextLines::Next() {
  const std::optional<TextLine> line = LineAt(text_, at_, CarriageReturn::Kept);
  if (!line) return std::nullopt;
  at_ = line->next;
  return HistoryTextLine{line->text, line->ended};
}

namespace {

FileDescriptor OpenFile(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) throw std::system_error(errno, std::generic_category(), path.string());
  return file;
}

}  // namespace

HistoryFileLines::HistoryFileLines(const std::filesystem::path& path)
    : HistoryFileLines(OpenFile(path)) {}

HistoryFileLines::HistoryFileLines(FileDescriptor file) {
  // A small file is read in one block of its own size (and one byte to see the end).
  struct stat info {};
  if (::fstat(file.get(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) < kBlockBytes) {
    block_ = static_cast<std::size_t>(info.st_size) + 1;
  }
  file_ = ::fdopen(file.get(), "rb");
  if (file_ == nullptr) throw std::system_error(errno, std::generic_category(), "fdopen");
  file.release();  // the stream closes it now
}

HistoryFileLines::~HistoryFileLines() {
  std::fclose(file_);
}

// Moves the unread rest to the front and appends the next block; false at the
// end of the file.
bool HistoryFileLines::ReadMore() {
  if (atEnd_) return false;
  std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
  end_ -= at_;
  at_ = 0;
  if (buffer_.size() < end_ + block_) buffer_.resize(end_ + block_);
  const std::size_t got = std::fread(buffer_.data() + end_, 1, block_, file_);
  if (got < block_) {
    if (std::ferror(file_)) throw std::system_error(EIO, std::generic_category(), "read");
    atEnd_ = true;
  }
  end_ += got;
  return got > 0;
}

std::optional<HistoryTextLine> HistoryFileLines::Next() {
  std::size_t searched = at_;
  for (;;) {
    const void* feed = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (feed != nullptr) {
      const std::size_t end = static_cast<const char*>(feed) - buffer_.data();
      const HistoryTextLine line{std::string_view(buffer_).substr(at_, end - at_), true};
      at_ = end + 1;
      return line;
    }
    const std::size_t rest = end_ - at_;
    if (!ReadMore()) break;
    searched = at_ + rest;
  }
  if (at_ >= end_) return std::nullopt;
  const HistoryTextLine line{std::string_view(buffer_).substr(at_, end_ - at_), false};
  at_ = end_;
  return line;
}

}  // namespace zeb
