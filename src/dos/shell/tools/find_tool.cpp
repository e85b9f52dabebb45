// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/tools/find_tool.h"

#include "dos/shell/tools/tool_words.h"

namespace zeb {

namespace {

// ParseFind turns the command line into FindOptions or a message, and FindLines then runs one
// input through them, once for each file or once for standard input. Holds makes the decision for
// each line, and /V only turns its answer round.
constexpr std::string_view kFormatWrong = "FIND: Parameter format not correct";

// "say ""hi""" -> say "hi"
std::string Unquoted(std::string_view word) {
  // The loop leaves out the first and last characters, the outer quotes, so the word must have
  // passed ParseFind's check.
  std::string text;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    text += word[i];
    if (word[i] == '"') ++i;  // the second of a doubled quote
  }
  return text;
}

bool Holds(std::string_view line, const FindOptions& options) {
  // DOS's FIND finds "" nowhere: FIND /V "" shows every line.
  if (options.text.empty()) return false;
  if (options.letters == LetterCase::Matters) return line.find(options.text) != line.npos;
  // Both sides are put in capitals, so neither the line nor the string has to be typed in a given
  // case.
  return Capitals(line).find(Capitals(options.text)) != std::string::npos;
}

}  // namespace

std::variant<FindOptions, std::string> ParseFind(std::string_view rest) {
  FindOptions options;
  bool haveText = false;
  for (const ToolWord& word : SplitToolWords(rest)) {
    if (const char letter = SwitchLetter(word.text)) {
      // Each switch stands alone: "/VC" is refused, "/V /C" is not.
      if (word.text.size() != 2) return std::string("FIND: Invalid switch");
      switch (letter) {
        case 'V':
          options.invert = true;
          break;
        case 'C':
          options.count = true;
          break;
        case 'N':
          options.numbers = true;
          break;
        case 'I':
          options.letters = LetterCase::Ignored;
          break;
        default:
          return std::string("FIND: Invalid switch");
      }
    } else if (!haveText) {
      // The string comes first, and in quotes.
      if (!word.closed || word.text.size() < 2 || word.text.front() != '"' ||
          word.text.back() != '"') {
        return std::string(kFormatWrong);
      }
      options.text = Unquoted(word.text);
      haveText = true;
    } else {
      // Whatever follows the string is a file, kept in the order typed.
      options.files.emplace_back(word.text);
    }
  }
  if (!haveText) return std::string(kFormatWrong);
  return options;
}

std::size_t FindLines(const FindOptions& options, LineSource& in, std::string_view name,
                      TextOutput& out) {
  const std::string header = "---------- " + Capitals(name);
  if (!name.empty() && !options.count) {
    out.EndLine();
    WriteLine(out, header);
  }
  std::size_t matched = 0;
  std::size_t number = 0;
  while (const std::optional<std::string> line = in.NextLine()) {
    // Counts the skipped lines too, so /N shows a line's place in the input.
    ++number;
    // Skips a line held without /V, or not held with it, the other way round: the two flags must
    // differ for a line to show. For the empty string Holds is false, so only /V shows lines.
    if (Holds(*line, options) == options.invert) continue;
    ++matched;
    if (options.count) continue;
    if (options.numbers) out.Write("[" + std::to_string(number) + "]");
    WriteLine(out, *line);
  }
  // The count is written even when it is 0; a file's stands on its header line, as in "----------
  // A.TXT: 3".
  if (options.count) {
    if (!name.empty()) out.EndLine();
    WriteLine(out,
              name.empty() ? std::to_string(matched) : header + ": " + std::to_string(matched));
  }
  return matched;
}

}  // namespace zeb
