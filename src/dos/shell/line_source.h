#pragma once
// Where the interpreter's lines come from: a batch file reopened by name
// before every line, or text held in memory (tests, one-line runs).
#include <cstddef>
#include <optional>
#include <string>

#include "dos/drives/dos_drives.h"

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

}  // namespace zeb
