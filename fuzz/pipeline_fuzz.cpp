// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary command lines through the interpreter's grammar: the split holds
// the grammar's rules, and a pipeline written out again from its parts (the
// names in quotes) splits into the same parts.
#include <cstdint>
#include <string>
#include <string_view>

#include "pipeline_check.h"

namespace {

using namespace zeb;

bool EvenQuotes(std::string_view text) {
  std::size_t quotes = 0;
  for (const char c : text) quotes += c == '"' ? 1 : 0;
  return quotes % 2 == 0;
}

std::string WrittenAgain(const std::vector<PipedCommand>& commands) {
  std::string line;
  for (const PipedCommand& command : commands) {
    if (!line.empty()) line += '|';
    line += command.text;
    if (command.input) line += "<\"" + *command.input + "\"";
    if (command.output) {
      line += command.output->mode == OutputMode::Append ? ">>\"" : ">\"";
      line += command.output->name + "\"";
    }
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto commands = fuzz::CheckedPipeline(line);
  if (!commands) return 0;
  for (const PipedCommand& command : *commands) {
    if (!EvenQuotes(command.text)) return 0;
    if (command.input && command.input->find('"') != std::string::npos) return 0;
    if (command.output && command.output->name.find('"') != std::string::npos) return 0;
  }
  CHECK(ParsePipeline(WrittenAgain(*commands)) == commands);
  return 0;
}
