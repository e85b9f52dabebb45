// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the interpreter's lines come from: a batch file reopened by name
// before every line, or text held in memory (tests, one-line runs).
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <string>

#include "dos/drives/dos_drives.h"
#include "dos/drives/file_descriptor.h"

namespace zeb {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end; nothing once the source has ended.
  virtual std::optional<std::string> NextLine() = 0;
  // True when the source ended because its file was gone (DOS: "Batch file missing").
  virtual bool Missing() const { return false; }
  // What failed, with the system's message, when the source ended because its
  // file could not be read (it may be there still).
  virtual std::optional<std::string> Failure() const { return std::nullopt; }
  // Goes back to the first line (GOTO searches for its label from there).
  virtual void Restart() = 0;
};

// A batch file read as DOS reads it: before each line the file is opened again
// by its DOS name and read from the byte after the line read last, so a file
// rewritten while a line runs goes on at that offset in the new content.
class BatchFile : public LineSource {
 public:
  // `dosPath` is kept as given; make it absolute ("C:\ZEB\MENU\ZEBMENU.BAT")
  // so that directory changes made by the batch itself do not move it.
  BatchFile(const DosDrives& drives, std::string dosPath);

  std::optional<std::string> NextLine() override;

  bool Missing() const override { return missing_; }
  std::optional<std::string> Failure() const override { return failure_; }
  void Restart() override { offset_ = 0; }
  std::size_t Offset() const { return offset_; }

 private:
  const DosDrives& drives_;
  std::string dosPath_;
  std::size_t offset_ = 0;
  bool missing_ = false;
  std::optional<std::string> failure_;
};

// Lines of a text in memory, with the same offset logic as a batch file;
// `Replace` stands for a rewrite of the file between two lines.
class TextLines : public LineSource {
 public:
  explicit TextLines(std::string content) : content_(std::move(content)) {}

  std::optional<std::string> NextLine() override;
  void Replace(std::string content) { content_ = std::move(content); }
  void Restart() override { offset_ = 0; }
  std::size_t Offset() const { return offset_; }

 private:
  std::string content_;
  std::size_t offset_ = 0;
};

// The lines of an open file or pipe, read a piece at a time from where the
// last one ended, up to an end-of-file mark. A line longer than
// kLongestPiece comes in pieces of that size, so no input is held whole.
class DescriptorLines : public LineSource {
 public:
  static constexpr std::size_t kLongestPiece = 65536;
  explicit DescriptorLines(FileDescriptor fd) : fd_(std::move(fd)) {}
  // A descriptor the caller keeps: read through a duplicate of it, which
  // shares its offset.
  explicit DescriptorLines(int fd) : fd_(::dup(fd)) {}

  std::optional<std::string> NextLine() override;
  // Back to the start of a file; a pipe cannot go back and reads on.
  void Restart() override;

 private:
  // False at the end of the input (or when it cannot be read).
  bool ReadMore();
  // Where the line from `from` stops: its line feed, an end-of-file mark or
  // the end of what is read.
  std::size_t StopAfter(std::size_t from) const;

  FileDescriptor fd_;
  std::string pending_;  // read, from offset_ on not yet given out
  std::size_t offset_ = 0;
  bool ended_ = false;
};

}  // namespace zeb
