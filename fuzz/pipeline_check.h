// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every line split by the interpreter's grammar holds: no command has
// a pipe or redirection sign left outside double quotes, no redirection is
// without a name, and a pipeline has no empty command.
#include <optional>
#include <string_view>
#include <vector>

#include "dos/shell/command_line.h"
#include "dos/shell/pipeline.h"
#include "fuzz_check.h"

namespace zeb::fuzz {

inline bool SignsOnlyInQuotes(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '|' || c == '<' || c == '>')) return false;
  }
  return true;
}

inline std::optional<std::vector<PipedCommand>> CheckedPipeline(std::string_view line) {
  std::optional<std::vector<PipedCommand>> commands = ParsePipeline(line);
  if (!commands) {
    // Only a line with a sign outside quotes is refused.
    CHECK(!SignsOnlyInQuotes(line));
    return commands;
  }
  CHECK(!commands->empty());
  for (const PipedCommand& command : *commands) {
    CHECK(SignsOnlyInQuotes(command.text));
    CHECK(command.text.size() <= line.size());
    if (command.input) CHECK(!command.input->empty());
    if (command.output) CHECK(!command.output->name.empty());
    if (commands->size() > 1) CHECK(!TrimBlanks(command.text).empty());
  }
  if (SignsOnlyInQuotes(line)) {
    // Nothing to split: the line is its one command, as it was.
    CHECK(commands->size() == 1 && commands->front().text == line);
    CHECK(!commands->front().input && !commands->front().output);
  }
  return commands;
}

}  // namespace zeb::fuzz
