/*
 * Joins arguments with single blanks into one line of shell text, quoting each by one of two
 * helpers that its position and first character select.
 */
#include "import/shell_line.h"

#include <algorithm>
#include <string_view>

namespace zeb {

namespace {

constexpr std::string_view kPlain =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+=:,./@%";
// What a backslash must protect inside double quotes.
constexpr std::string_view kSpecialInDoubleQuotes = "$`\"\\";

std::string SingleQuoted(const std::string& argument) {
  // An empty argument must become '' here, or the shell would drop it.
  const bool plain = !argument.empty() && argument.find_first_not_of(kPlain) == std::string::npos;
  if (plain) return argument;
  std::string text = "'";
  // No escape works inside single quotes, so the quote closes, adds \' and reopens: it's becomes
  // 'it'\''s'.
  for (const char c : argument) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

std::string DoubleQuoted(const std::string& argument) {
  std::string text = "\"";
  for (const char c : argument) {
    if (kSpecialInDoubleQuotes.find(c) != std::string_view::npos) text += '\\';
    text += c;
  }
  return text + "\"";
}

}  // namespace

std::string ShellLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (i > 0) line += ' ';
    // The empty test comes first because front() needs at least one character.
    line += i == 0 && (argument.empty() || argument.front() != '/') ? DoubleQuoted(argument)
                                                                    : SingleQuoted(argument);
  }
  return line;
}

}  // namespace zeb
