// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A host program's output shown on the PC's page: UTF-8 turned into code page
// 437, line feed, carriage return and tab carried out, terminal escape
// sequences and other control bytes dropped.
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace zeb {

class ProgramOutput {
 public:
  explicit ProgramOutput(Pc& pc) : pc_(pc) {}
  ~ProgramOutput();  // shows what is still held back
  ProgramOutput(const ProgramOutput&) = delete;
  ProgramOutput& operator=(const ProgramOutput&) = delete;

  // Bytes as they arrive; a character split between two calls is joined.
  void Write(std::string_view bytes);
  // Shows everything held back (an unfinished character is dropped).
  void Flush();

 private:
  enum class Escape { None, Start, Sequence };
  void Control(char c);
  void ShowText();

  Pc& pc_;
  std::string text_;  // printable UTF-8 not yet shown
  Escape escape_ = Escape::None;
};

}  // namespace zeb
