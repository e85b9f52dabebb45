// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What was typed on the terminal and not read by its program goes on to the
// prompt, as the keyboard buffer kept it on DOS: the terminal's input bytes
// back as PC keys, and the echo the terminal gave them, so the page shows
// the text once.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace zeb {

// The PC keys for terminal input: text (UTF-8, shown in code page 437), Enter,
// Tab, Backspace, Escape; other control characters and escape sequences
// (cursor keys and the like) have no key of the prompt's and are dropped.
std::vector<KeyEvent> TypeAheadKeys(std::string_view input);

// What a terminal's line discipline echoes for `input` in its usual modes
// (ECHO, ECHOCTL, ICRNL, ONLCR): "^C" for a control character, CR LF for a
// line's end.
std::string EchoOf(std::string_view input);

struct CellPosition {
  int row = 0, column = 0;
  bool operator==(const CellPosition&) const = default;
};

// The last output written to the terminal, pass by pass with the cursor
// where each began, to find where an echo at its end starts.
class OutputTrail {
 public:
  void Add(CellPosition cursor, std::string_view output);
  // Where `echo` began when the output ended with it, a pass's output
  // starting it, and the cursor at `end` after it; none when the program
  // wrote more after it, or the echo wrapped a line.
  std::optional<CellPosition> EchoStart(std::string_view echo, CellPosition end) const;

 private:
  struct Pass {
    CellPosition cursor;
    std::string output;
  };
  std::deque<Pass> passes_;
  std::size_t bytes_ = 0;
};

}  // namespace zeb
