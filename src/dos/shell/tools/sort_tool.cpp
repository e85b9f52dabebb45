// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/tools/sort_tool.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "dos/shell/tools/tool_words.h"

namespace zeb {

namespace {

// The bytes a line held in DOS's segment: its text and CR LF.
constexpr std::size_t kLineEnd = 2;

// The part of a line compared: from column `column` on, in capitals.
std::string Key(std::string_view line, std::size_t column) {
  return column > line.size() ? std::string() : Capitals(line.substr(column - 1));
}

}  // namespace

std::variant<SortOptions, std::string> ParseSort(std::string_view rest) {
  SortOptions options;
  for (const ToolWord& word : SplitToolWords(rest)) {
    const std::string_view text = word.text;
    if (text.size() >= 2 && text[0] == '/' && text[1] == '+') {
      std::size_t column = 0;
      const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), column);
      if (error != std::errc() || end != text.data() + text.size() || column == 0) {
        return std::string("Invalid parameter");
      }
      options.column = column;
    } else if (text == "/R" || text == "/r") {
      options.order = SortOrder::Descending;
    } else if (text[0] == '/') {
      return std::string("Invalid switch");
    } else if (options.file) {
      return std::string("Too many parameters");
    } else {
      options.file = std::string(text);
    }
  }
  return options;
}

SortResult SortLines(const SortOptions& options, LineSource& in, TextOutput& out,
                     std::size_t memory) {
  struct Held {
    std::string key, line;
  };
  std::vector<Held> lines;
  std::size_t used = 0;
  while (std::optional<std::string> line = in.NextLine()) {
    used += line->size() + kLineEnd;
    if (used > memory) return SortResult::OutOfMemory;
    std::string key = Key(*line, options.column);
    lines.push_back({std::move(key), std::move(*line)});
  }
  // Stable: lines that compare equal keep the order they came in.
  std::stable_sort(lines.begin(), lines.end(), [&](const Held& a, const Held& b) {
    return options.order == SortOrder::Ascending ? a.key < b.key : b.key < a.key;
  });
  for (const Held& held : lines) WriteLine(out, held.line);
  return SortResult::Sorted;
}

}  // namespace zeb
