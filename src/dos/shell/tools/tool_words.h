// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The words of a tool's command line as its C runtime split them: at blanks,
// a double-quoted part kept whole with its quotes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

struct ToolWord {
  std::string_view text;  // as written, quotes included
  std::size_t start = 0;  // offset in the line
  bool closed = true;     // false: a quote opened in it is never closed
};

std::vector<ToolWord> SplitToolWords(std::string_view line);

// "/c:yn" -> 'C'; 0 when the word is no switch.
char SwitchLetter(std::string_view word);

// "ABC" for "abc": the letters of DOS's character set that have capitals.
std::string Capitals(std::string_view text);

}  // namespace zeb
