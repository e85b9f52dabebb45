// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// FIND of DOS 6.22: the lines of its input holding (or, with /V, not
// holding) a quoted string.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dos/shell/line_source.h"
#include "dos/shell/tools/text_output.h"

namespace zeb {

struct FindOptions {
  std::string text;      // without its quotes; "" inside them stands for one quote
  bool invert = false;   // /V
  bool count = false;    // /C: only how many
  bool numbers = false;  // /N: "[7]" before each line
  LetterCase letters = LetterCase::Matters;  // /I
  std::vector<std::string> files;            // none: standard input
};

// FIND's command line after the word; the message DOS printed when it is wrong.
std::variant<FindOptions, std::string> ParseFind(std::string_view rest);

// The lines of `in` FIND shows, or their count; `name` gives the header
// "---------- NAME" a file has (empty for standard input). Returns the number
// of lines that matched (with /V: that did not).
std::size_t FindLines(const FindOptions& options, LineSource& in, std::string_view name,
                      TextOutput& out);

}  // namespace zeb
