// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/tools/choice_keys.h"

#include "dos/shell/tools/tool_words.h"

namespace zeb {

namespace {

// Turns the command line into ChoiceOptions, or into the message to print instead, and finds a
// typed character among the keys. ParseChoice first collects the words, then settles what depends
// on several switches at once: the case of the keys, then the timeout, whose key must be one of
// them. ChoicePosition relies on that folding, as it puts only the typed character in capitals.
constexpr std::string_view kKeysWrong =
    "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices";
constexpr std::string_view kTimeoutWrong =
    "CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn";
constexpr std::string_view kTimeoutKeyWrong =
    "CHOICE: Timeout default not in specified (or default) choices.";
constexpr int kLongestTimeout = 99;

// What follows a switch's letter, its colon taken off: "/C:YN" -> "YN".
std::string_view SwitchValue(std::string_view word) {
  // The word needs its slash and letter, since substr throws when the start lies past the end.
  std::string_view value = word.substr(2);
  if (!value.empty() && value.front() == ':') value.remove_prefix(1);
  return value;
}

// "N,10" -> N after 10 seconds.
std::optional<ChoiceTimeout> ParseTimeout(std::string_view value) {
  // One key, a comma and one or two digits: "N,5" and "N,10" pass, "N,100" is too long.
  if (value.size() < 3 || value.size() > 4 || value[1] != ',') return std::nullopt;
  int seconds = 0;
  for (const char digit : value.substr(2)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    seconds = seconds * 10 + (digit - '0');
  }
  if (seconds > kLongestTimeout) return std::nullopt;
  return ChoiceTimeout{value[0], seconds};
}

std::string_view WithoutQuotes(std::string_view text) {
  // Only a pair around the whole text goes. The length test keeps a lone quote from counting as
  // both ends.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace

std::variant<ChoiceOptions, std::string> ParseChoice(std::string_view rest) {
  ChoiceOptions options;
  std::string_view timeout;
  std::size_t textStart = std::string_view::npos, textEnd = 0;
  for (const ToolWord& word : SplitToolWords(rest)) {
    switch (SwitchLetter(word.text)) {
      case 0:
        // Everything between switches is the prompt, blanks as written.
        if (textStart == std::string_view::npos) textStart = word.start;
        textEnd = word.start + word.text.size();
        break;
      case 'C':
        options.keys = std::string(SwitchValue(word.text));
        if (options.keys.empty()) return std::string(kKeysWrong);
        break;
      case 'N':
        options.showKeys = false;
        break;
      case 'S':
        options.letters = LetterCase::Matters;
        break;
      case 'T':
        timeout = SwitchValue(word.text);
        if (timeout.empty()) return std::string(kTimeoutWrong);
        break;
      default:
        return "Invalid switch - " + std::string(word.text);
    }
  }
  // Done after the loop because /S may follow /C.
  if (options.letters == LetterCase::Ignored) options.keys = Capitals(options.keys);
  if (!timeout.empty()) {
    options.timeout = ParseTimeout(timeout);
    if (!options.timeout) return std::string(kTimeoutWrong);
    // Needs the folded keys: "/C:abc /T:b,5" finds B at 2 and is accepted.
    if (ChoicePosition(options, options.timeout->key) == 0) return std::string(kTimeoutKeyWrong);
  }
  if (textStart != std::string_view::npos) {
    options.text = std::string(WithoutQuotes(rest.substr(textStart, textEnd - textStart)));
  }
  return options;
}

std::string ChoicePrompt(const ChoiceOptions& options) {
  // No blank is added before the bracket; one has to come from quoted text, as in "Go on " with
  // ABC: "Go on [A,B,C]?".
  std::string prompt = options.text;
  if (!options.showKeys) return prompt;
  prompt += '[';
  for (std::size_t i = 0; i < options.keys.size(); ++i) {
    if (i > 0) prompt += ',';
    prompt += options.keys[i];
  }
  return prompt + "]?";
}

int ChoicePosition(const ChoiceOptions& options, char typed) {
  const char key = options.letters == LetterCase::Ignored ? Capitals({&typed, 1})[0] : typed;
  const std::size_t at = options.keys.find(key);
  // A key without a character arrives as zero and counts as no match. With the keys "YN", a typed
  // n is found at index 1 and gives 2.
  return at == std::string::npos || key == '\0' ? 0 : static_cast<int>(at) + 1;
}

}  // namespace zeb
