// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where an internal command's text goes: the text page, or the file (or
// device, or temporary file of a pipe) its output is redirected to.
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace zeb {

class CommandOutput {
 public:
  virtual ~CommandOutput() = default;
  // `text` holds no line end; LineEnd::Yes ends the line after it.
  virtual void Write(std::string_view text, LineEnd end) = 0;
  // Hands on what is held, before another writer (a host program) writes
  // to the same file.
  virtual void Flush() {}
};

// The text page: a tab moves on to the next column that is a multiple of 8.
class PageOutput : public CommandOutput {
 public:
  explicit PageOutput(Pc& pc) : pc_(pc) {}
  void Write(std::string_view text, LineEnd end) override;

 private:
  Pc& pc_;
};

// A file descriptor: lines end in CR LF, as DOS wrote them, and are held in
// pieces so that a long output takes few writes. Throws DosError when the
// file cannot take the text; what is still held when it goes is written if
// it can be.
class DescriptorOutput : public CommandOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  ~DescriptorOutput() override;
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;
  void Write(std::string_view text, LineEnd end) override;
  void Flush() override;

 private:
  int fd_;
  std::string held_;
};

}  // namespace zeb
