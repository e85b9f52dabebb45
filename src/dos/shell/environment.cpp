// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/environment.h"

#include <algorithm>

#include "dos/shell/command_line.h"

namespace zeb {

namespace {

// Room for the environment, as COMMAND /E:32768 gives at most.
constexpr std::size_t kEnvironmentBytes = 32768;

}  // namespace

Environment::Environment() {
  Set("COMSPEC", "C:\\COMMAND.COM");
  Set("PROMPT", "$P$G");
}

std::optional<std::string> Environment::Get(std::string_view name) const {
  // Set stores names in capitals, so a lookup must raise its name the same way: "path" finds PATH.
  const std::string key = ToUpper(name);
  for (const auto& [entryName, value] : entries_) {
    if (entryName == key) return value;
  }
  return std::nullopt;
}

SetResult Environment::Set(std::string_view name, std::string_view value) {
  const std::string key = ToUpper(name);
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const auto& entry) { return entry.first == key; });
  // Removal comes before the size check, so it works even in a full environment; removing a name
  // that is not set also counts as Done.
  if (value.empty()) {
    if (found != entries_.end()) entries_.erase(found);
    return SetResult::Done;
  }
  // For a name already set, only the value's length changes, as Size() already counts its name and
  // two extra bytes. PROMPT=$P$G takes 6 + 4 + 2 = 12 bytes; with $G as its value, 12 - 4 + 2 =
  // 10.
  const std::size_t old = found == entries_.end() ? 0 : found->second.size();
  // Each entry takes NAME=value and a terminating zero.
  const std::size_t grown = found == entries_.end() ? key.size() + value.size() + 2 : value.size();
  // Checked before entries_ changes, so a refused value leaves the old one in place.
  if (Size() - old + grown > kEnvironmentBytes) return SetResult::OutOfSpace;
  if (found != entries_.end()) {
    found->second = std::string(value);
  } else {
    entries_.emplace_back(key, std::string(value));
  }
  return SetResult::Done;
}

std::size_t Environment::Size() const {
  std::size_t size = 0;
  for (const auto& [name, value] : entries_) size += name.size() + value.size() + 2;
  return size;
}

}  // namespace zeb
