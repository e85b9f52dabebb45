// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the history reader's lines come from: the history file, read in large
// blocks so that a file of millions of lines costs one pass, or text in memory
// (tests, fuzzing).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "dos/drives/file_descriptor.h"

namespace zeb {

struct HistoryTextLine {
  std::string_view text;  // without its line feed; valid until the next call
  bool ended = true;      // false for a last line without a line feed (torn)
};

class HistoryLines {
 public:
  virtual ~HistoryLines() = default;
  virtual std::optional<HistoryTextLine> Next() = 0;
};

class HistoryTextLines : public HistoryLines {
 public:
  explicit HistoryTextLines(std::string_view text) : text_(text) {}
  std::optional<HistoryTextLine> Next() override;

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

class HistoryFileLines : public HistoryLines {
 public:
  // Throws std::system_error when the file cannot be opened.
  explicit HistoryFileLines(const std::filesystem::path& path);
  // A file already open (on a drive, opened beneath it).
  explicit HistoryFileLines(FileDescriptor file);
  ~HistoryFileLines() override;
  HistoryFileLines(const HistoryFileLines&) = delete;
  HistoryFileLines& operator=(const HistoryFileLines&) = delete;

  // Throws std::system_error on a read error.
  std::optional<HistoryTextLine> Next() override;

 private:
  bool ReadMore();

  std::FILE* file_ = nullptr;
  std::string buffer_;
  std::size_t at_ = 0;   // start of the next line in buffer_
  std::size_t end_ = 0;  // bytes of buffer_ in use
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  std::size_t block_ = kBlockBytes;  // bytes read at a time
  bool atEnd_ = false;
};

}  // namespace zeb
