// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary keys to the prompt's line editor: lines before the first
// NUL NUL become the history and the template, the rest are keys (NUL and a
// byte: an extended key). The field never grows past its 127 characters and
// the cursor never leaves the line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/shell/line_editor.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(std::string_view("\0\0", 2));
  const std::string_view lines = input.substr(0, split);
  const std::string_view keys =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 2);

  zeb::EditingMemory memory;
  for (std::size_t at = 0; at <= lines.size();) {
    const std::size_t end = std::min(lines.find('\n', at), lines.size());
    memory.history.Add(lines.substr(at, end - at));
    memory.lastLine = std::string(lines.substr(at, end - at));
    at = end + 1;
  }
  CHECK(memory.history.Lines().size() <= zeb::CommandHistory::kKept);

  zeb::LineEditor editor(memory);
  for (std::size_t at = 0; at < keys.size(); ++at) {
    const std::size_t length = keys[at] == '\0' && at + 1 < keys.size() ? 2 : 1;
    const zeb::EditResult result = editor.Press(keys.substr(at, length));
    at += length - 1;
    CHECK(editor.Cursor() <= editor.Line().size());
    CHECK(editor.Line().size() <= zeb::LineEditor::kLongest);
    // Only a full field refuses a key (F3 may have filled it first).
    if (result == zeb::EditResult::Refused)
      CHECK(editor.Line().size() == zeb::LineEditor::kLongest);
  }
  return 0;
}
