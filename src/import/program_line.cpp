// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/program_line.h"

#include <string_view>

namespace zeb {

namespace {

// What the interpreter reads as more than a character of a word.
constexpr std::string_view kNeedsQuotes = " \t\"|<>";

std::string PercentsDoubled(const std::string& argument) {
  std::string text;
  for (const char c : argument) text += c == '%' ? std::string("%%") : std::string(1, c);
  return text;
}

// In double quotes as the C runtime reads them back: backslashes before a
// quote (or before the closing one) doubled, a quote inside escaped.
std::string Quoted(const std::string& argument) {
  std::string text = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    text.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    text += c;
  }
  text.append(backslashes * 2, '\\');
  return text + "\"";
}

}  // namespace

std::string ProgramLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (i > 0) line += ' ';
    const bool guard = i == 0 && (argument.empty() || argument.front() != '/');
    const bool quote =
        guard || argument.empty() || argument.find_first_of(kNeedsQuotes) != std::string::npos;
    line += PercentsDoubled(quote ? Quoted(argument) : argument);
  }
  return line;
}

}  // namespace zeb
