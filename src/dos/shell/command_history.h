// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lines typed at the prompt, as DOSKEY kept them: the newest last, at
// most kKept of them, in memory for as long as the PC runs.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace zeb {

class CommandHistory {
 public:
  static constexpr std::size_t kKept = 50;

  // Blank lines and a repeat of the newest line are not kept again.
  void Add(std::string_view line);
  void Clear() { lines_.clear(); }
  const std::deque<std::string>& Lines() const { return lines_; }

 private:
  std::deque<std::string> lines_;
};

}  // namespace zeb
