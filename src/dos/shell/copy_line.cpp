// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/copy_line.h"

#include "dos/shell/command_line.h"

namespace zeb {

namespace {

// Blanks and commas part names; "+" joins them; "/" starts a switch.
constexpr std::string_view kParts = " \t,;=+/";

}  // namespace

bool JoinsFiles(std::string_view rest) {
  return rest.find('+') != std::string_view::npos;
}

std::optional<CopyJoin> ParseCopyJoin(std::string_view rest) {
  CopyJoin join;
  CopyMode mode = CopyMode::Text;
  CopyPart* last = nullptr;  // the name a switch after it holds for
  bool joined = false;       // a "+" since the last name
  for (std::size_t at = 0; at < rest.size();) {
    const char c = rest[at];
    if (c == '+') {
      joined = true;
      ++at;
      continue;
    }
    if (kParts.find(c) != std::string_view::npos && c != '/') {
      ++at;
      continue;
    }
    const std::size_t start = c == '/' ? at + 1 : at;
    const std::size_t end = std::min(rest.find_first_of(kParts, start + 1), rest.size());
    const std::string word(rest.substr(start, end - start));
    at = end;
    if (c == '/') {
      const std::string name = ToUpper(word);
      if (name == "A" || name == "B") {
        mode = name == "A" ? CopyMode::Text : CopyMode::Binary;
        if (last != nullptr) last->mode = mode;
      } else {
        join.switches.push_back(name);
      }
      continue;
    }
    if (join.sources.empty() || joined) {
      if (join.target) return std::nullopt;  // "A B+C": a join after the target
      join.sources.push_back({word, mode});
      last = &join.sources.back();
    } else if (!join.target) {
      join.target = CopyPart{word, mode};
      last = &*join.target;
    } else {
      return std::nullopt;  // a second target
    }
    joined = false;
  }
  if (join.sources.empty()) return std::nullopt;
  return join;
}

}  // namespace zeb
