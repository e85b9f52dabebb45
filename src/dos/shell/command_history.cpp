// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/command_history.h"

namespace zeb {

// Appends a line unless it is only spaces or equals the newest, dropping the oldest line beyond
// kKept.
void CommandHistory::Add(std::string_view line) {
  if (line.find_first_not_of(' ') == std::string_view::npos) return;
  if (!lines_.empty() && lines_.back() == line) return;
  lines_.emplace_back(line);
  if (lines_.size() > kKept) lines_.pop_front();
}

}  // namespace zeb
