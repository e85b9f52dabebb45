// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/command_line.h"

#include <algorithm>
#include <optional>

namespace zeb {

namespace {

// Cuts a command line into the pieces its callers need: word and rest, drive letter, first token,
// batch parameters, or names and switches. The splitters begin with StripLineStart, so leading
// blanks and an "@" do not reach them. Results of type string_view point into the caller's text
// and must not outlive it; the strings are copies.
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kWordEnds = " \t\\/.;,=+";
// What parts the words of a command line.
constexpr std::string_view kSeparators = " \t,;=";

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Only a to z change, whatever the locale; other bytes stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view StripLineStart(std::string_view line) {
  std::size_t start = line.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  // Just one "@" goes: "@@dir" leaves "@dir".
  if (line[start] == '@') {
    start = line.find_first_not_of(kBlanks, start + 1);
    if (start == std::string_view::npos) return {};
  }
  return line.substr(start);
}

CommandWords SplitCommand(std::string_view line) {
  const std::string_view text = StripLineStart(line);
  // Without a delimiter, npos is cut to the text's length, so the whole text is the word.
  // "cd..\games" gives "CD" and "..\games".
  const std::size_t end = std::min(text.find_first_of(kWordEnds), text.size());
  return CommandWords{ToUpper(text.substr(0, end)), std::string(text.substr(end))};
}

std::optional<char> DriveLine(std::string_view line) {
  const std::string_view text = TrimBlanks(StripLineStart(line));
  if (text.size() != 2 || text[1] != ':' || !IsLetter(text[0])) return std::nullopt;
  return ToUpper(text.substr(0, 1))[0];
}

std::string_view FirstToken(std::string_view line) {
  const std::string_view text = StripLineStart(line);
  return text.substr(0, std::min(text.find_first_of(kBlanks), text.size()));
}

std::vector<std::string> SplitParameters(std::string_view line) {
  std::vector<std::string> words;
  const std::string_view text = StripLineStart(line);
  for (std::size_t at = 0; at < text.size();) {
    // A run of separators counts as one, so "a,,b" gives two words and no empty one between them.
    const std::size_t start = text.find_first_not_of(kSeparators, at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

bool Arguments::Has(std::string_view name) const {
  return std::find(switches.begin(), switches.end(), name) != switches.end();
}

namespace {

// One word of an internal command's arguments, from `at` to a separator
// outside double quotes: its name (if any) and its switches. Quoted parts
// are taken as they stand ("Long File.txt", "A/B") and lose their quotes.
std::size_t SplitWord(std::string_view text, std::size_t at, Arguments& arguments) {
  std::string name;
  bool hasName = false;
  std::optional<std::string> option;  // the switch being read
  const auto endSwitch = [&] {
    // A slash with nothing after it adds no switch.
    if (option && !option->empty()) arguments.switches.push_back(ToUpper(*option));
  };
  bool quoted = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      quoted = !quoted;
      // Quotes outside a switch make a name even when nothing is between them, so "" gives an
      // empty name.
      hasName = hasName || !option;
      continue;
    }
    if (!quoted && kSeparators.find(c) != std::string_view::npos) break;
    if (!quoted && c == '/') {
      // A slash closes the switch before it and opens the next: "*.TXT/W/P" gives the name "*.TXT"
      // and the switches "W" and "P". After the first unquoted slash, the rest of the word goes to
      // switches.
      endSwitch();
      option = std::string();
    } else if (option) {
      *option += c;
    } else {
      name += c;
      hasName = true;
    }
  }
  endSwitch();
  if (hasName) arguments.names.push_back(std::move(name));
  return at;
}

}  // namespace

Arguments SplitArguments(std::string_view rest) {
  Arguments arguments;
  const std::string_view text = StripLineStart(rest);
  // Each word starts at a character that is no separator, so SplitWord moves forward at least one
  // character and the loop ends.
  for (std::size_t at = text.find_first_not_of(kSeparators); at != std::string_view::npos;
       at = text.find_first_not_of(kSeparators, at)) {
    at = SplitWord(text, at, arguments);
  }
  return arguments;
}

std::string WithoutQuotes(std::string_view text) {
  std::string unquoted;
  for (const char c : text) {
    // Every double quote goes, paired or not.
    if (c != '"') unquoted += c;
  }
  return unquoted;
}

}  // namespace zeb
