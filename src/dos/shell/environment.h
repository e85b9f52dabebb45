// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The DOS environment: NAME=value pairs with names in capitals, kept in the
// order they were first set, as SET lists them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zeb {

enum class SetResult { Done, OutOfSpace };

class Environment {
 public:
  // COMSPEC and PROMPT as DOS sets them at boot; no PATH yet.
  Environment();

  std::optional<std::string> Get(std::string_view name) const;
  // An empty value removes the name.
  SetResult Set(std::string_view name, std::string_view value);
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

 private:
  std::size_t Size() const;
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace zeb
