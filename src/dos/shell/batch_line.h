// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One line of a batch file, read at a byte offset the way COMMAND.COM reads
// it: up to and including the line feed, a carriage return before it dropped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zeb {

// Ctrl-Z marks the end of a DOS text file; nothing after it is read.
inline constexpr char kEndOfFileMark = '\x1a';

struct BatchLine {
  std::string text;  // without its line end
  std::size_t next;  // the offset just after the line (and its line end)
};

// The line of `content` that starts at `offset`, or nothing at the end of the
// file (offset at or past the end, or at an end-of-file mark). A last line
// without a line end is still a line. `next` is always greater than `offset`
// and never past the end of `content`.
std::optional<BatchLine> ReadBatchLine(std::string_view content, std::size_t offset);

}  // namespace zeb
