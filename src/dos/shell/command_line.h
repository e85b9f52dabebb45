// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Splitting a command line as COMMAND.COM does for its own commands: the
// command word ends at a blank or at one of the characters that may follow
// a built-in directly ("CD\", "CD..", "ECHO.").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

struct CommandWords {
  std::string word;  // in capitals; empty when the line starts with a delimiter
  std::string rest;  // everything after the word, delimiter included
};

// Leading blanks and an "@" (do not echo) are dropped.
std::string_view StripLineStart(std::string_view line);
CommandWords SplitCommand(std::string_view line);

// "C:" / "d:" (blanks around allowed) names a drive change; the letter in capitals.
std::optional<char> DriveLine(std::string_view line);

// The first blank-separated token, as written.
std::string_view FirstToken(std::string_view line);

// The words of a batch file's command line, as %0-%9 see them: split at
// blanks, commas, semicolons and equals signs.
std::vector<std::string> SplitParameters(std::string_view line);

// The arguments of an internal command: its names and its switches ("/W",
// also written straight after a name, "*.TXT/W"), the switches in capitals
// without their slash. A name in double quotes may hold blanks, separators
// and slashes, as later DOS versions took long names; the quotes go.
struct Arguments {
  std::vector<std::string> names;
  std::vector<std::string> switches;
  bool Has(std::string_view name) const;
};
Arguments SplitArguments(std::string_view rest);

// `text` without its double quotes: a quoted long name as one path.
std::string WithoutQuotes(std::string_view text);

std::string_view TrimBlanks(std::string_view text);
std::string ToUpper(std::string_view text);

}  // namespace zeb
