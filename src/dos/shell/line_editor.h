// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The editing of a line typed at the prompt, as with DOSKEY loaded: keys in
// (the INKEY$ form), the line and its cursor out. It draws nothing; the
// prompt shows what it holds after each key.
#include <cstddef>
#include <string>
#include <string_view>

#include "dos/shell/command_history.h"

namespace zeb {

// Typing over the character under the cursor, or pushing it on.
enum class EditMode { Overstrike, Insert };

// What a key did to the line being typed.
enum class EditResult {
  Editing,      // the line or the cursor may have changed
  Refused,      // the key could not be taken (the field is full): a beep
  Entered,      // Enter: the line is done
  Cancelled,    // Ctrl+C: the line is dropped
  ListHistory,  // F7: the prompt lists the history and shows the line again
};

// What the prompt's editing keeps from one line to the next.
struct EditingMemory {
  CommandHistory history;
  std::string lastLine;  // the template of F1 and F3
  EditMode startMode = EditMode::Overstrike;
};

class LineEditor {
 public:
  // COMMAND.COM's field: 127 characters and the Enter.
  static constexpr std::size_t kLongest = 127;

  explicit LineEditor(const EditingMemory& memory);

  EditResult Press(std::string_view key);
  const std::string& Line() const { return line_; }
  std::size_t Cursor() const { return cursor_; }
  EditMode Mode() const { return mode_; }

 private:
  EditResult Type(char c);
  EditResult Extended(unsigned char scan);
  EditResult CopyFromTemplate();
  EditResult Backspace();
  EditResult Recall(std::size_t index);
  EditResult Older();
  EditResult Newer();
  EditResult Search();
  void WordLeft();
  void WordRight();

  const EditingMemory& memory_;
  std::string line_;
  std::size_t cursor_ = 0;
  EditMode mode_;
  std::size_t recalled_;  // the history line shown; the history's size for none
};

}  // namespace zeb
