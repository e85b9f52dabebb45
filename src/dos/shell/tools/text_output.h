// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the text tools (FIND, SORT, MORE, CHOICE) write: the text page, a
// file or a pipe; line ends are the writer's own (CR LF in a file, a new row
// on the page).
#include <string_view>

namespace zeb {

// How FIND and CHOICE compare letters.
enum class LetterCase { Matters, Ignored };

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
};

inline void WriteLine(TextOutput& out, std::string_view text) {
  out.Write(text);
  out.EndLine();
}

}  // namespace zeb
