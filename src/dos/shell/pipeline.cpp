// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/pipeline.h"

#include "dos/shell/command_line.h"

namespace zeb {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kOperators = "|<>";

struct Scanner {
  std::string_view line;
  std::size_t at = 0;
  bool quoted = false;

  bool AtEnd() const { return at >= line.size(); }
  // The character at the scan point, taking a double quote's effect.
  char Take() {
    const char c = line[at++];
    if (c == '"') quoted = !quoted;
    return c;
  }
  bool AtOperator() const {
    return !quoted && !AtEnd() && kOperators.find(line[at]) != std::string_view::npos;
  }
  void SkipBlanks() {
    while (!AtEnd() && kBlanks.find(line[at]) != std::string_view::npos) ++at;
  }
};

// The name after a redirection sign: up to a blank or another sign outside
// quotes; the double quotes around (part of) it are not part of the name.
std::string TakeName(Scanner& scan) {
  scan.SkipBlanks();
  std::string name;
  while (!scan.AtEnd() && !scan.AtOperator()) {
    if (!scan.quoted && kBlanks.find(scan.line[scan.at]) != std::string_view::npos) break;
    const char c = scan.Take();
    if (c != '"') name += c;
  }
  return name;
}

// One redirection at the scan point (its sign not yet taken); false when it
// has no name.
bool TakeRedirection(Scanner& scan, PipedCommand& command) {
  const char sign = scan.Take();
  OutputMode mode = OutputMode::Replace;
  if (sign == '>' && !scan.AtEnd() && scan.line[scan.at] == '>') {
    ++scan.at;
    mode = OutputMode::Append;
  }
  std::string name = TakeName(scan);
  if (name.empty()) return false;
  if (sign == '<') {
    command.input = std::move(name);
  } else {
    command.output = OutputRedirection{std::move(name), mode};
  }
  return true;
}

}  // namespace

std::optional<std::vector<PipedCommand>> ParsePipeline(std::string_view line) {
  std::vector<PipedCommand> commands(1);
  Scanner scan{line};
  while (!scan.AtEnd()) {
    if (!scan.AtOperator()) {
      commands.back().text += scan.Take();
    } else if (line[scan.at] == '|') {
      ++scan.at;
      commands.emplace_back();
    } else if (!TakeRedirection(scan, commands.back())) {
      return std::nullopt;
    }
  }
  if (commands.size() > 1) {
    for (const PipedCommand& command : commands) {
      if (TrimBlanks(command.text).empty()) return std::nullopt;
    }
  }
  return commands;
}

}  // namespace zeb
