// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/tools/tool_words.h"

namespace zeb {

std::vector<ToolWord> SplitToolWords(std::string_view line) {
  std::vector<ToolWord> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    const std::size_t start = at;
    bool quoted = false;
    // The quote flips before the next character is tested, so a"b c"d e gives two words: a"b c"d
    // at offset 0 and e at 8.
    for (; at < line.size() && (quoted || (line[at] != ' ' && line[at] != '\t')); ++at) {
      if (line[at] == '"') quoted = !quoted;
    }
    // The text is a view into `line`, whose characters must outlive the words.
    words.push_back({line.substr(start, at - start), start, !quoted});
  }
  return words;
}

char SwitchLetter(std::string_view word) {
  // A lone "/" has no letter and gives 0 too.
  if (word.size() < 2 || word[0] != '/') return 0;
  return Capitals(word.substr(1, 1))[0];
}

std::string Capitals(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace zeb
