// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A command line as COMMAND.COM splits it once its percent signs are
// expanded: "|" joins commands into a pipeline, and "<", ">" and ">>" (blanks
// around them or not) give each command its input and output. Inside double
// quotes these are ordinary characters and the quotes stay in the text; every
// other character (& ; $ ( ) ~ ' `) is ordinary everywhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

enum class OutputMode { Replace, Append };

struct OutputRedirection {
  std::string name;
  OutputMode mode = OutputMode::Replace;
  bool operator==(const OutputRedirection&) const = default;
};

struct PipedCommand {
  std::string text;                         // the command without its redirections
  std::optional<std::string> input;         // < NAME
  std::optional<OutputRedirection> output;  // > NAME or >> NAME; the last one given
  bool operator==(const PipedCommand&) const = default;
};

// The commands of `line` in order; nothing for a line DOS answers with
// "Syntax error": a redirection without a name, or an empty command before,
// between or after pipe signs. A line without "|" is one command.
std::optional<std::vector<PipedCommand>> ParsePipeline(std::string_view line);

}  // namespace zeb
