// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Exec key of a desktop entry turned into the program's arguments: the
// quoting rules undone and the field codes expanded or removed. The menu
// starts programs without files, so the file and URL codes vanish.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

class ExecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What %c, %i and %k stand for.
struct ExecFields {
  std::string name;  // %c: the entry's name in the user's locale
  std::string icon;  // %i: "--icon ICON" when there is one
  std::string file;  // %k: where the entry lies
};

// Throws ExecError for an unclosed quote, a reserved character outside
// quotes, an unescaped $ or ` inside them, an unknown field code, or an
// Exec that names no program.
std::vector<std::string> ExecArguments(std::string_view exec, const ExecFields& fields);

}  // namespace zeb
